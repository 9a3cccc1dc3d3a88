// The account page's "Sparks balance" block, for the account area to place.

import { useShell } from "../../shell/services";
import { useSparks } from "./SparksProvider";
import { balanceText } from "./texts";

export function SparksBalanceBlock() {
  const { snapshot, navigate, client } = useShell();
  const sparks = useSparks();
  const balance = sparks.state?.balance;
  const text =
    sparks.error !== null || snapshot.connection !== "connected"
      ? "Unavailable"
      : balance
        ? balanceText(balance.amount)
        : "…";
  return (
    <section class="sparks-balance-block" aria-labelledby="sparks-balance-title">
      <h2 id="sparks-balance-title">Sparks balance</h2>
      <p class="sparks-amount">{text}</p>
      <button type="button" class="button button-primary" onClick={() => navigate("sparks")}>
        Get Sparks
      </button>
      <button type="button" class="text-link" onClick={() => client.openWebsite("learn_sparks").catch(() => undefined)}>
        What are Sparks?
      </button>
    </section>
  );
}
