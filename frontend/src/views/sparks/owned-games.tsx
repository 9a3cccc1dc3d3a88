// The paid games the daemon's game purchase answers said the signed-in player owns, shared between the
// buying part of a game page and its action box: once a purchase shows the game owned, the action box
// offers installing and playing it. Entries are kept per account revision and player, so another
// account never inherits them.

import { createContext, type ComponentChildren } from "preact";
import { useContext, useState } from "preact/hooks";
import { useShell } from "../../shell/services";
import { createStore, useStoreSelect, type Store } from "../../state/store";

export interface OwnedGames {
  readonly keys: Store<ReadonlySet<string>>;
  record(key: string, owned: boolean): void;
}

export function createOwnedGames(): OwnedGames {
  const keys = createStore<ReadonlySet<string>>(new Set());
  return {
    keys,
    record(key, owned) {
      if (keys.get().has(key) === owned) return;
      const next = new Set(keys.get());
      if (owned) next.add(key);
      else next.delete(key);
      keys.set(next);
    },
  };
}

/** The key of a game for the current account revision and player; null when signed out. */
export function useOwnedKey(gameId: string): string | null {
  const { snapshot } = useShell();
  return snapshot.player === null ? null : `${snapshot.account.revision}|${snapshot.player}|${gameId}`;
}

const OwnedGamesContext = createContext<OwnedGames | null>(null);

export function OwnedGamesProvider({ children }: { children: ComponentChildren }) {
  const [owned] = useState(createOwnedGames);
  return <OwnedGamesContext.Provider value={owned}>{children}</OwnedGamesContext.Provider>;
}

/** Records what a game purchase answer said; nothing outside the provider. */
export function useRecordOwned(): (key: string, owned: boolean) => void {
  const owned = useContext(OwnedGamesContext);
  return (key, value) => owned?.record(key, value);
}

const NO_KEYS = createStore<ReadonlySet<string>>(new Set());

/** Whether the signed-in player owns the game, as far as a purchase answer said; drawn again when that changes. */
export function useOwnsGame(gameId: string): boolean {
  const owned = useContext(OwnedGamesContext);
  const key = useOwnedKey(gameId);
  return useStoreSelect(owned?.keys ?? NO_KEYS, (keys) => key !== null && keys.has(key));
}
