// "Jump back in": the recently viewed games that the page already has records of, newest first.

import type { Game } from "../../../native/store-records";
import type { RecentGame } from "../../../shell/recent-games";

export function recentlyViewed(recent: readonly RecentGame[], known: readonly Game[]): Game[] {
  const byId = new Map(known.map((game) => [game.id, game]));
  return recent.map((entry) => byId.get(entry.gameId)).filter((game): game is Game => game !== undefined);
}
