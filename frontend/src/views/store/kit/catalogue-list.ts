// The store view's catalogue list: the public catalogue without in-development games, loaded a page at a
// time by cursor. A load of a superseded generation is dropped; a cursor the catalogue hands out twice
// ends the paging with an error instead of looping.

import type { CatalogPage, Game } from "../../../native/store-records";
import { OPERATION_TEXTS } from "../../../client/texts";
import { createStore, type Store } from "../../../state/store";

export const REPEATED_CURSOR_TEXT = "The catalog could not load the next page. Refresh to try again.";

export interface CatalogueListState {
  readonly items: readonly Game[];
  readonly nextCursor: string | null;
  readonly loading: boolean;
  readonly error: string | null;
}

export const EMPTY_LIST: CatalogueListState = Object.freeze({
  items: [],
  nextCursor: null,
  loading: false,
  error: null,
});

export interface CatalogueListSource {
  read(cursor: string | null): Promise<CatalogPage>;
  /** The cached first page, drawn at once when there is one. */
  peek(): CatalogPage | undefined;
  prefetch(games: readonly Game[]): void;
}

export interface CatalogueList {
  readonly state: Store<CatalogueListState>;
  /** The cached first page at once (refreshed behind it), else a load of the first page. */
  start(): void;
  /** Loads the page at `cursor`, or the first page again without one; ignored while a load runs. */
  load(cursor?: string | null): void;
  /** Reads the first page again and replaces each listed game by its fresh copy; nothing is added or removed. */
  refresh(): void;
  /** Empties the list and drops every load under way. */
  clear(): void;
}

const released = (games: readonly Game[]) => games.filter((game) => game.inDevelopment !== true);

function failureText(error: unknown): string {
  return error instanceof Error && error.message ? error.message : OPERATION_TEXTS.catalog;
}

/** `list` followed by the games of `page`, one entry per id: a later copy replaces the earlier in place. */
export function mergeById(list: readonly Game[], page: readonly Game[]): Game[] {
  const merged = [...list];
  const at = new Map(merged.map((game, index) => [game.id, index]));
  for (const game of page) {
    const index = at.get(game.id);
    if (index === undefined) {
      at.set(game.id, merged.length);
      merged.push(game);
    } else {
      merged[index] = game;
    }
  }
  return merged;
}

export function createCatalogueList(source: CatalogueListSource): CatalogueList {
  const state = createStore<CatalogueListState>(EMPTY_LIST);
  const update = (change: Partial<CatalogueListState>) => state.set({ ...state.get(), ...change });
  let generation = 0;
  let seen = new Set<string>();

  async function load(cursor: string | null = null): Promise<void> {
    if (state.get().loading) return;
    const mine = ++generation;
    if (cursor === null) {
      seen = new Set();
      update({ items: [], nextCursor: null, loading: true, error: null });
    } else {
      update({ loading: true, error: null });
    }
    try {
      const reply = await source.read(cursor);
      if (mine !== generation) return;
      const games = released(reply.items);
      source.prefetch(games);
      const next = reply.nextCursor ?? null;
      if (cursor !== null) {
        seen.add(cursor);
        if (next !== null && seen.has(next)) throw new Error(REPEATED_CURSOR_TEXT);
        update({ items: mergeById(state.get().items, games), nextCursor: next, loading: false });
      } else {
        update({ items: games, nextCursor: next, loading: false });
      }
    } catch (error) {
      if (mine === generation) update({ loading: false, error: failureText(error) });
    }
  }

  return {
    state,
    start() {
      const cached = source.peek();
      if (!cached) {
        void load();
        return;
      }
      const mine = ++generation;
      update({ items: released(cached.items), nextCursor: cached.nextCursor ?? null, loading: false, error: null });
      source.read(null).then(
        (fresh) => {
          if (mine !== generation || fresh === cached) return;
          const games = released(fresh.items);
          source.prefetch(games);
          update({ items: games, nextCursor: fresh.nextCursor ?? null });
        },
        () => undefined,
      );
    },
    load: (cursor) => void load(cursor ?? null),
    refresh() {
      if (state.get().loading) return;
      const mine = generation;
      source.read(null).then(
        (fresh) => {
          if (mine !== generation || state.get().loading) return;
          const byId = new Map(released(fresh.items).map((game) => [game.id, game]));
          update({ items: state.get().items.map((game) => byId.get(game.id) ?? game) });
        },
        () => undefined,
      );
    },
    clear() {
      generation += 1;
      seen = new Set();
      state.set(EMPTY_LIST);
    },
  };
}
