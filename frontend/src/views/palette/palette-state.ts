// The palette's page-wide state, made once at the app root and shared by the header's trigger and the
// dialog: whether it is open, and the game list of the page's client.

import { createContext, h, type ComponentChildren } from "preact";
import { useContext, useMemo } from "preact/hooks";
import type { CachedClient } from "../../client/layers";
import type { PageSnapshot } from "../../session/snapshot";
import { useShell } from "../../shell/services";
import { isMacPlatform } from "../../shell/window-frame";
import { createStore, type Store } from "../../state/store";
import { modCards } from "../mods/mod-rules";
import { createGameList, type GameList, type ListSession } from "./game-list";

export interface PaletteState {
  readonly open: Store<boolean>;
  readonly games: GameList;
}

export function createPaletteState(client: CachedClient): PaletteState {
  return {
    open: createStore(false),
    games: createGameList((cursor, shelf) => client.catalog(cursor, shelf), modCards),
  };
}

const PaletteStateContext = createContext<PaletteState | null>(null);

/** Makes the palette's state once per client for the tree below it (the app root). */
export function PaletteStateProvider({ children }: { children: ComponentChildren }) {
  const { client } = useShell();
  const state = useMemo(() => createPaletteState(client), [client]);
  return h(PaletteStateContext.Provider, { value: state }, children);
}

export function usePaletteState(): PaletteState {
  const state = useContext(PaletteStateContext);
  if (!state) throw new Error("usePaletteState is used outside the app root");
  return state;
}

export function listSession(snapshot: PageSnapshot): ListSession {
  return { connected: snapshot.connection === "connected", signedIn: snapshot.player !== null };
}

/** macOS names the shortcut with ⌘ (and Meta), other systems with Ctrl (and Control). */
export const onMac = () => isMacPlatform(navigator.userAgent);
