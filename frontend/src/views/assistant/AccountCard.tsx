// The account card under a reply that checked the player's account: the Sparks balance from the
// page's shared sparks state, and the library and saved-games counts read once when it shows.

import { useEffect, useState } from "preact/hooks";
import { useShell } from "../../shell/services";
import { useViewParts } from "../../kit/view-parts";

type Counts = { state: "loading" } | { state: "read"; library: number; saved: number } | { state: "failed" };

export const gamesText = (count: number) => (count === 1 ? "1 game" : `${count} games`);

function useGameCounts(player: string): Counts {
  const { client } = useShell();
  const [counts, setCounts] = useState<Counts>({ state: "loading" });
  useEffect(() => {
    let shown = true;
    client.savedGames(player).then(
      (read) => {
        if (!shown) return;
        const library = new Set([...read.gameIds, ...read.accountGameIds]).size;
        setCounts({ state: "read", library, saved: read.gameIds.length });
      },
      () => shown && setCounts({ state: "failed" }),
    );
    return () => {
      shown = false;
    };
  }, [client, player]);
  return counts;
}

export function AccountCard({ player }: { player: string }) {
  const { navigate } = useShell();
  const balance = useViewParts().sparks.useBalanceText();
  const counts = useGameCounts(player);
  const count = (pick: (read: { library: number; saved: number }) => number) =>
    counts.state === "read" ? gamesText(pick(counts)) : counts.state === "failed" ? "Unavailable" : "…";
  const row = (label: string, value: string) => (
    <button type="button" class="assistant-account-row" onClick={() => navigate("library")}>
      <span>{label}</span>
      <span class="tabular">{value}</span>
    </button>
  );
  return (
    <section class="assistant-account" aria-label="Your account">
      <p class="assistant-quick-label">Sparks balance</p>
      <p class="assistant-account-balance tabular">{balance}</p>
      {row(
        "Library",
        count((read) => read.library),
      )}
      {row(
        "Saved",
        count((read) => read.saved),
      )}
      <p class="assistant-chips">
        <button type="button" class="chip" onClick={() => navigate("sparks")}>
          Get Sparks
        </button>
        <button type="button" class="chip" onClick={() => navigate("account")}>
          Your account
        </button>
      </p>
    </section>
  );
}
