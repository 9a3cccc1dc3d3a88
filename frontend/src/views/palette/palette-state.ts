// The palette's page-wide state, shared by the header's trigger and the dialog: whether it is open,
// and the game list of the page's client.

import type { CachedClient } from "../../client/layers";
import { createStore } from "../../state/store";
import { modCards } from "../mods/mod-rules";
import { createGameList, type GameList } from "./game-list";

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
