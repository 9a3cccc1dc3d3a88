// The review screen: the quote's lines and price against the balance, then buy or get Sparks.

import type { ItemQuote } from "../../../native/shop-records";
import { sparksText } from "../../../kit/format";
import type { Product } from "../shop-context";
import { SparksPriceBlock } from "../SparksPrice";
import type { Purchase } from "../use-purchase";
import { EligibilityBlock } from "./EligibilityBlock";

interface ApprovalProps {
  product: Product;
  quote: ItemQuote;
  short: boolean;
  purchase: Purchase;
  blocked: boolean;
  onCancel(): void;
  onSparks(): void;
}

export function ApprovalScreen({ product, quote, short, purchase, blocked, onCancel, onSparks }: ApprovalProps) {
  const balance = purchase.state?.balance?.amount;
  const quoted = purchase.state?.bundle;
  return (
    <>
      {product.kind === "bundle" ? (
        <>
          <p>Review your bundle and price before confirming.</p>
          <ul class="shop-quote-lines" aria-label={`In ${product.bundle.name}`}>
            {quote.lines.map((line) => (
              <li key={line.itemId}>
                <span>{`${line.name} × ${line.quantity}`}</span>
                <span>{sparksText(line.lineSparks, true)}</span>
              </li>
            ))}
          </ul>
          {quoted && quoted.ownedItemIds.length > 0 ? <p>Items you already own are left out.</p> : null}
        </>
      ) : (
        <p>Review your item and price before confirming.</p>
      )}
      <dl class="shop-purchase-facts">
        <dt>Price</dt>
        <dd>
          {product.kind === "bundle" && quoted ? (
            <SparksPriceBlock amount={quote.totalSparks} was={quoted.itemsSparks} save={quoted.savePercent} />
          ) : (
            sparksText(quote.totalSparks, true)
          )}
        </dd>
        {balance !== undefined ? (
          <>
            <dt>Your balance</dt>
            <dd>{sparksText(balance, true)}</dd>
            {!short ? (
              <>
                <dt>After purchase</dt>
                <dd>{sparksText(balance - quote.totalSparks, true)}</dd>
              </>
            ) : null}
          </>
        ) : null}
      </dl>
      {short ? <p class="notice">You don’t have enough Sparks for this purchase.</p> : null}
      {blocked ? <EligibilityBlock /> : null}
      <div class="dialog-actions">
        <button type="button" class="button button-quiet" disabled={purchase.busy} onClick={onCancel}>
          Cancel
        </button>
        {short ? (
          <button type="button" class="button button-primary" disabled={purchase.busy} onClick={onSparks}>
            Get Sparks
          </button>
        ) : (
          <button
            type="button"
            class="button button-primary"
            disabled={purchase.busy || blocked}
            onClick={() =>
              void purchase.perform({ kind: "accept", requestId: quote.requestId, version: quote.version })
            }
          >
            {purchase.running === "accept" ? "Buying…" : `Buy for ${sparksText(quote.totalSparks)}`}
          </button>
        )}
      </div>
    </>
  );
}
