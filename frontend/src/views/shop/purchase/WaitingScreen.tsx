// The screen of a purchase being confirmed or reviewed: never buy again, check its status instead.

import type { ItemQuote } from "../../../native/shop-records";
import type { Purchase } from "../use-purchase";
import { CheckStatus } from "./CheckStatus";

export function WaitingScreen({ quote, purchase }: { quote: ItemQuote; purchase: Purchase }) {
  return (
    <>
      <p>
        {quote.state === "manual_review"
          ? "Your purchase is being reviewed. Don’t buy again."
          : purchase.slow
            ? "This is taking longer than usual. Your purchase is saved. Check its status without buying again."
            : "Confirming your purchase. Don’t buy again."}
      </p>
      <div class="dialog-actions">
        <CheckStatus purchase={purchase} />
      </div>
    </>
  );
}
