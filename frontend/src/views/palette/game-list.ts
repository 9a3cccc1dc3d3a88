// The games the palette searches: the released catalogue (at most 20 pages, through the response
// cache) followed by the mods. Loaded once per drop, never twice at a time or while disconnected;
// dropped whenever the connected or the signed-in flag changes (whoever notices first), and a load of
// a dropped list is discarded.

import { walkCatalog, type CatalogRead } from "../../kit/catalogue-walk";
import { createStore, type Store } from "../../state/store";
import type { PaletteGame } from "./palette-entries";

export interface GameListState {
  /** Null until loaded. */
  readonly games: readonly PaletteGame[] | null;
  readonly loading: boolean;
  readonly failed: boolean;
}

/** What the list depends on. */
export interface ListSession {
  readonly connected: boolean;
  readonly signedIn: boolean;
}

export interface GameList {
  readonly state: Store<GameListState>;
  /** Drops the list when the session differs from the last one it was told. */
  follow(session: ListSession): void;
  /** Follows the session, then loads the list when connected and not loaded or loading. */
  load(session: ListSession): void;
}

const EMPTY: GameListState = { games: null, loading: false, failed: false };

export function createGameList(read: CatalogRead, mods: () => readonly PaletteGame[]): GameList {
  const state = createStore<GameListState>(EMPTY);
  let generation = 0;
  let followed: ListSession | null = null;
  const follow = (session: ListSession) => {
    if (followed !== null && (followed.connected !== session.connected || followed.signedIn !== session.signedIn)) {
      generation += 1;
      state.set(EMPTY);
    }
    followed = session;
  };
  return {
    state,
    follow,
    load(session) {
      follow(session);
      const now = state.get();
      if (!session.connected || now.loading || now.games !== null) return;
      const mine = ++generation;
      state.set({ games: null, loading: true, failed: false });
      walkCatalog(read, null).then(
        (games) =>
          mine === generation &&
          state.set({
            games: [...games.filter((game) => game.inDevelopment !== true), ...mods()],
            loading: false,
            failed: false,
          }),
        () => mine === generation && state.set({ games: null, loading: false, failed: true }),
      );
    },
  };
}
