// The screen of a delivered purchase: to the purchases page, or done.

interface Props {
  bundle: boolean;
  busy: boolean;
  onPurchases(): void;
  onDone(): void;
}

export function PurchasedScreen({ bundle, busy, onPurchases, onDone }: Props) {
  return (
    <>
      <h3>Purchase complete</h3>
      <p>{bundle ? "Your items have been delivered." : "Your item has been delivered."}</p>
      <div class="dialog-actions">
        <button type="button" class="button button-quiet" onClick={onPurchases}>
          View purchases
        </button>
        <button type="button" class="button button-primary" disabled={busy} onClick={onDone}>
          Done
        </button>
      </div>
    </>
  );
}
