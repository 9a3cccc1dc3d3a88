// The games the palette searches: the released catalogue (at most 20 pages, through the response
// cache) followed by the mods. Loaded once per drop, never twice at a time or while disconnected; the
// shell drops it whenever the connection or the signed-in player changes, and a load of a dropped
// list is discarded.

import { walkCatalog, type CatalogRead } from "../store/kit/catalogue-walk";
import { createStore, type Store } from "../../state/store";
import type { PaletteGame } from "./palette-entries";

export interface GameListState {
  /** Null until loaded. */
  readonly games: readonly PaletteGame[] | null;
  readonly loading: boolean;
  readonly failed: boolean;
}

export interface GameList {
  readonly state: Store<GameListState>;
  load(connected: boolean): void;
  drop(): void;
}

const EMPTY: GameListState = { games: null, loading: false, failed: false };

export function createGameList(read: CatalogRead, mods: () => readonly PaletteGame[]): GameList {
  const state = createStore<GameListState>(EMPTY);
  let generation = 0;
  return {
    state,
    load(connected) {
      const now = state.get();
      if (!connected || now.loading || now.games !== null) return;
      const mine = ++generation;
      state.set({ games: null, loading: true, failed: false });
      walkCatalog(read, null).then(
        (games) => mine === generation && state.set({ games: [...games.filter((game) => game.inDevelopment !== true), ...mods()], loading: false, failed: false }),
        () => mine === generation && state.set({ games: null, loading: false, failed: true }),
      );
    },
    drop() {
      generation += 1;
      state.set(EMPTY);
    },
  };
}
