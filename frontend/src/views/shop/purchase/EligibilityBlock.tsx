// Why this account may not buy items.

export function EligibilityBlock() {
  return (
    <div class="shop-eligibility-block" role="note">
      <h3>Purchases are unavailable</h3>
      <p>Buying items requires an account for someone 18 or older.</p>
    </div>
  );
}
