// Reads a whole listing of the catalogue page after page: at most 20 pages, stopping at a page without
// a next cursor or at a cursor already used, one page at a time.

import type { CatalogPage, Game, Shelf } from "../native/store-records";

export const WALK_PAGE_LIMIT = 20;

export type CatalogRead = (cursor: string | null, shelf: Shelf | null) => Promise<CatalogPage>;

/** Every game of the listing; a failed read rejects (the games read so far are dropped). */
export async function walkCatalog(
  read: CatalogRead,
  shelf: Shelf | null,
  onPage?: (games: Game[]) => void,
): Promise<Game[]> {
  const games: Game[] = [];
  const used = new Set<string>();
  let cursor: string | null = null;
  for (let page = 0; page < WALK_PAGE_LIMIT; page += 1) {
    const reply: CatalogPage = await read(cursor, shelf);
    games.push(...reply.items);
    onPage?.(reply.items);
    const next = reply.nextCursor ?? null;
    if (next === null || used.has(next)) break;
    used.add(next);
    cursor = next;
  }
  return games;
}
