// The palette's page-wide state, made once at the app root and shared by the header's trigger and the
// dialog: whether it is open, and the game list of the page's client.

import type { CachedClient } from "../../client/layers";
import type { PageSnapshot } from "../../session/snapshot";
import { isMacPlatform } from "../../shell/window-frame";
import { domainSlot } from "../../state/domain-state";
import { createStore, type Store } from "../../state/store";
import { createGameList, type GameList, type ListSession } from "./game-list";
import type { PaletteGame } from "./palette-entries";

export interface PaletteState {
  readonly open: Store<boolean>;
  readonly games: GameList;
}

/** `modCards`: the built-in mods as cards, listed after the catalogue's games. */
export function createPaletteState(client: CachedClient, modCards: readonly PaletteGame[]): PaletteState {
  return {
    open: createStore(false),
    games: createGameList(
      (cursor, shelf) => client.catalog(cursor, shelf),
      () => modCards,
    ),
  };
}

export const PALETTE_STATE = domainSlot<PaletteState>("palette");

export const usePaletteState = (): PaletteState => PALETTE_STATE.use();

export function listSession(snapshot: PageSnapshot): ListSession {
  return { connected: snapshot.connection === "connected", signedIn: snapshot.player !== null };
}

/** macOS names the shortcut with ⌘ (and Meta), other systems with Ctrl (and Control). */
export const onMac = () => isMacPlatform(navigator.userAgent);
