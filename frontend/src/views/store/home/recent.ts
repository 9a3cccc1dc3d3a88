// "Jump back in": the recently viewed games that the page already has records of, newest first.

import { useEffect, useState } from "preact/hooks";
import type { Game } from "../../../native/store-records";
import { RECENT_EVENT, readRecentGames, type RecentGame } from "../../../shell/recent-games";

export function recentlyViewed(recent: readonly RecentGame[], known: readonly Game[]): Game[] {
  const byId = new Map(known.map((game) => [game.id, game]));
  return recent.map((entry) => byId.get(entry.gameId)).filter((game): game is Game => game !== undefined);
}

export function useRecentGames(): readonly RecentGame[] {
  const [recent, setRecent] = useState(readRecentGames);
  useEffect(() => {
    const reread = () => setRecent(readRecentGames());
    window.addEventListener(RECENT_EVENT, reread);
    return () => window.removeEventListener(RECENT_EVENT, reread);
  }, []);
  return recent;
}
