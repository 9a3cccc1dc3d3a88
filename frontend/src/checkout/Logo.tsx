// The product logo, light-theme variant, drawn inline so the page loads no file for it.

export function Logo() {
  return (
    <svg class="checkout-logo" viewBox="0 0 150 32" role="img" aria-label="Orlume">
      <circle cx="16" cy="16" r="12" fill="none" stroke="#4b3fd6" stroke-width="5" />
      <circle cx="16" cy="16" r="3.5" fill="#f2a93b" />
      <text x="36" y="23" fill="#17161a" font-size="20" font-weight="700" font-family="inherit">
        Orlume
      </text>
    </svg>
  );
}
