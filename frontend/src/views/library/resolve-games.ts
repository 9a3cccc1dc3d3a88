// Turns game ids into catalogue records: catalogue pages from the first on until every id is found, a
// page has no next cursor or repeats one, or 20 pages were read; then, for a signed-in player, the
// game detail of each id still missing (failures ignored; the detail carries its game as a member).
// Results keep the ids' order.

import type { ReplyOf } from "../../native/commands";
import type { CatalogPage, Game } from "../../native/store-records";

type GameDetail = ReplyOf<"desktop_game_detail">;

export const RESOLVE_PAGE_LIMIT = 20;

export interface GameSources {
  catalog(cursor: string | null): Promise<CatalogPage>;
  gameDetail(gameId: string, player: string): Promise<GameDetail>;
}

/** The game of a detail reply, when it is the one asked for. */
const gameOfDetail = (detail: GameDetail, gameId: string): Game | null =>
  detail.game.id === gameId ? detail.game : null;

export async function resolveGames(
  sources: GameSources,
  ids: readonly string[],
  player: string | null,
): Promise<Game[]> {
  const wanted = new Set(ids);
  const found = new Map<string, Game>();
  const used = new Set<string>();
  let cursor: string | null = null;
  for (let page = 0; page < RESOLVE_PAGE_LIMIT && found.size < wanted.size; page += 1) {
    const reply: CatalogPage = await sources.catalog(cursor);
    for (const game of reply.items) if (wanted.has(game.id) && !found.has(game.id)) found.set(game.id, game);
    const next = reply.nextCursor ?? null;
    if (next === null || used.has(next)) break;
    used.add(next);
    cursor = next;
  }
  if (player !== null) {
    const missing = [...wanted].filter((id) => !found.has(id));
    const details = await Promise.all(
      missing.map((id) =>
        sources.gameDetail(id, player).then(
          (detail) => gameOfDetail(detail, id),
          () => null,
        ),
      ),
    );
    for (const game of details) if (game) found.set(game.id, game);
  }
  return ids.map((id) => found.get(id)).filter((game): game is Game => game !== undefined);
}
