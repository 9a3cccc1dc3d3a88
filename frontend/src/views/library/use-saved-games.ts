// The library page's saved games: one store per page, read each time the page is shown while a
// player is signed in and connected.

import { useEffect, useMemo } from "preact/hooks";
import { createSavedGames, type SavedGamesState, type SavedGamesStore } from "../../state/saved-games";
import { useStore } from "../../state/store";
import { saveProblemText } from "../../kit/save-mark";
import type { LibraryServices } from "../../kit/library-services";

export interface SavedGamesView {
  readonly store: SavedGamesStore;
  /** The loaded sets of the signed-in player, or null. */
  readonly loaded: SavedGamesState | null;
  isSaved(gameId: string): boolean;
}

export function useSavedGames({ client, player }: LibraryServices): SavedGamesView {
  const store = useMemo(
    () =>
      createSavedGames({
        read: (id) => client.savedGames(id),
        save: (id, gameId, saved) => client.gamePage(id, gameId, { kind: "save", saved }),
        failureText: saveProblemText,
      }),
    [client],
  );
  useEffect(() => {
    if (player === null) store.forget();
    else void store.load(player);
  }, [store, player]);
  const state = useStore(store.state);
  const loaded = state !== null && state.playerId === player ? state : null;
  return { store, loaded, isSaved: (gameId) => loaded?.ids.has(gameId) === true };
}
