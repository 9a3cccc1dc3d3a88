// The screen of a purchase that ended without delivery: expired, refused or short of Sparks.

import type { ItemQuote } from "../../../native/shop-records";
import { endedTitle } from "../purchase-flow";
import type { Product } from "../shop-context";

interface EndedProps {
  product: Product;
  quote: ItemQuote;
  allowed: boolean;
  busy: boolean;
  onDone(): void;
  onSparks(): void;
}

export function EndedScreen({ product, quote, allowed, busy, onDone, onSparks }: EndedProps) {
  const insufficient = quote.errorCode === "insufficient_funds";
  return (
    <>
      <h3>{endedTitle(quote)}</h3>
      {quote.state === "expired" ? <p>Nothing was charged.</p> : null}
      {insufficient ? <p>You don’t have enough Sparks for this purchase.</p> : null}
      {product.kind === "bundle" && quote.state === "rejected" && quote.errorCode === "denied" ? (
        <p>Nothing was charged. Prices changed; check the bundle again.</p>
      ) : null}
      <div class="dialog-actions">
        <button
          type="button"
          class={`button ${insufficient ? "button-quiet" : "button-primary"}`}
          disabled={busy}
          onClick={onDone}
        >
          Done
        </button>
        {insufficient && allowed ? (
          <button type="button" class="button button-primary" disabled={busy} onClick={onSparks}>
            Get Sparks
          </button>
        ) : null}
      </div>
    </>
  );
}
