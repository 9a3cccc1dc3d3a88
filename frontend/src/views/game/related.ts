// The related shelves: the maker's games, and games sharing tags with the shown one.

import type { Game } from "../../native/store-records";
import { isModCard, tagSlug } from "../../kit/game-rules";

const SHELF_SIZE = 12;

export function moreFromGames(catalogue: readonly Game[], ids: readonly string[]): Game[] {
  return ids.flatMap((id) => catalogue.filter((game) => game.id === id).slice(0, 1));
}

export interface LikeThis {
  readonly title: "More like this" | "More games";
  readonly games: Game[];
}

/** Games sharing one of the shown game's first three tags, most shared tags then platforms first; else any games. */
export function moreLikeThis(catalogue: readonly Game[], shown: Game, makerIds: readonly string[]): LikeThis {
  const tags = new Set(shown.tags.slice(0, 3).map(tagSlug));
  const platforms = new Set(shown.platforms);
  const candidates = catalogue.filter(
    (game) => game.id !== shown.id && !isModCard(game) && !makerIds.includes(game.id),
  );
  const scored = candidates
    .map((game, order) => ({
      game,
      order,
      tags: game.tags.filter((tag) => tags.has(tagSlug(tag))).length,
      platforms: game.platforms.filter((platform) => platforms.has(platform)).length,
    }))
    .filter((entry) => entry.tags > 0)
    .sort((a, b) => b.tags - a.tags || b.platforms - a.platforms || a.order - b.order);
  if (scored.length === 0) return { title: "More games", games: candidates.slice(0, SHELF_SIZE) };
  return { title: "More like this", games: scored.slice(0, SHELF_SIZE).map((entry) => entry.game) };
}
