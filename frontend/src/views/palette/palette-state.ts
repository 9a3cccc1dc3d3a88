// The palette's page-wide state, shared by the header's trigger and the dialog: whether it is open,
// the game list of the page's client and what that list depends on.

import type { CachedClient } from "../../client/layers";
import type { PageSnapshot } from "../../session/snapshot";
import { isMacPlatform } from "../../shell/window-frame";
import { createStore } from "../../state/store";
import { modCards } from "../mods/mod-rules";
import { createGameList, type GameList, type ListSession } from "./game-list";

export const paletteOpen = createStore(false);

const lists = new WeakMap<CachedClient, GameList>();

export function gameListFor(client: CachedClient): GameList {
  let list = lists.get(client);
  if (!list) {
    list = createGameList((cursor, shelf) => client.catalog(cursor, shelf), modCards);
    lists.set(client, list);
  }
  return list;
}

export function listSession(snapshot: PageSnapshot): ListSession {
  return { connected: snapshot.connection === "connected", signedIn: snapshot.player !== null };
}

/** macOS names the shortcut with ⌘ (and Meta), other systems with Ctrl (and Control). */
export const onMac = () => isMacPlatform(navigator.userAgent);
