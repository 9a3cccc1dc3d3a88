// The signed-in player's saved games and the account's other games, read each time the library page
// is shown. Saving or unsaving changes both sets at once and puts them back when the change fails.

import type { SavedGames } from "../native/records";
import { createStore, type Store } from "./store";

export const SIGN_IN_TO_CONTINUE = "Sign in with your Orlume account to continue.";

export interface SavedGamesState {
  readonly playerId: string;
  readonly ids: ReadonlySet<string>;
  readonly account: ReadonlySet<string>;
  readonly complete: boolean;
}

export interface SavedGamesSources {
  read(player: string): Promise<SavedGames>;
  save(player: string, gameId: string, saved: boolean): Promise<unknown>;
  /** The text a failed save shows. */
  failureText(error: unknown): string;
}

export interface SavedGamesStore {
  readonly state: Store<SavedGamesState | null>;
  /** Reads the player's sets; after a failure they stay unloaded until the next load. */
  load(player: string): Promise<void>;
  forget(): void;
  /** Flips the game's saved state; fails with the text to show. */
  toggle(player: string | null, gameId: string): Promise<void>;
}

function flipped(state: SavedGamesState, gameId: string, saved: boolean): SavedGamesState {
  const ids = new Set(state.ids);
  const account = new Set(state.account);
  if (saved) {
    ids.add(gameId);
    account.delete(gameId);
  } else {
    ids.delete(gameId);
    account.add(gameId);
  }
  return { ...state, ids, account };
}

export function createSavedGames(sources: SavedGamesSources): SavedGamesStore {
  const state = createStore<SavedGamesState | null>(null);
  let loads = 0;
  return {
    state,
    async load(player) {
      const load = ++loads;
      state.set(null);
      try {
        const read = await sources.read(player);
        if (load !== loads) return;
        state.set({
          playerId: player,
          ids: new Set(read.gameIds),
          account: new Set(read.accountGameIds),
          complete: read.complete,
        });
      } catch {
        // Left unloaded: the save toggles stay disabled until the page is shown again.
      }
    },
    forget() {
      loads += 1;
      state.set(null);
    },
    async toggle(player, gameId) {
      const before = state.get();
      if (player === null || before === null || before.playerId !== player) throw new Error(SIGN_IN_TO_CONTINUE);
      const saved = !before.ids.has(gameId);
      state.set(flipped(before, gameId, saved));
      try {
        await sources.save(player, gameId, saved);
      } catch (error) {
        state.set(before);
        throw new Error(sources.failureText(error));
      }
    },
  };
}
