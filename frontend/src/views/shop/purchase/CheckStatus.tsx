// Reads the purchase's state again, for a purchase that is saved but not yet confirmed.

import type { Purchase } from "../use-purchase";

export function CheckStatus({ purchase }: { purchase: Purchase }) {
  return (
    <button
      type="button"
      class="button"
      disabled={purchase.busy}
      onClick={() => void purchase.perform({ kind: "read" })}
    >
      {purchase.running === "read" ? "Checking…" : "Check purchase status"}
    </button>
  );
}
