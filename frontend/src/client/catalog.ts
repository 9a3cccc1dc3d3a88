// The catalogue: games and artwork, game details, comments and updates, the game page's own actions,
// saved games, discovery and the front page.

import type { ArgsOf } from "../native/commands";
import type { CatalogPage, Discovery, DiscoveryAction, FrontPage, Shelf, StoreEvent } from "../native/store-records";
import { signedInMatch } from "../session/snapshot";
import type { ClientCore } from "./core";
import { fixedFailure } from "./failures";
import { GUARDS, guarded } from "./guards";
import { OPERATION_TEXTS } from "./texts";

export function catalogOperations({ session, call, forPlayer }: ClientCore) {
  /** The player id sent along a read, only while it is the signed-in player. */
  const asSignedIn = (player: string | null) => signedInMatch(session.snapshot, player);
  return {
    catalog(cursor?: string | null, shelf?: Shelf | null): Promise<CatalogPage> {
      const args: ArgsOf<"desktop_catalog"> = {};
      if (cursor != null) args.cursor = cursor;
      if (shelf != null) args.shelf = shelf;
      return call("desktop_catalog", args).catch(fixedFailure("desktop_catalog", OPERATION_TEXTS.catalog));
    },
    artwork(path: string): Promise<string> {
      return call("desktop_artwork", { path });
    },
    gameDetail(game: string, player: string | null) {
      return call("desktop_game_detail", { game, playerId: asSignedIn(player) });
    },
    gameComments(game: string, query: ArgsOf<"desktop_game_comments">["query"], player: string | null) {
      return call("desktop_game_comments", { game, query, playerId: asSignedIn(player) });
    },
    gameUpdates(game: string, cursor: string | null, player: string | null) {
      return call("desktop_game_updates", { game, cursor: cursor ?? null, playerId: asSignedIn(player) });
    },
    remix(player: string, gameId: string) {
      return forPlayer("desktop_remix", GUARDS.remix, { playerId: player, gameId }, []);
    },
    gamePage(player: string, gameId: string, action: ArgsOf<"desktop_game_page">["action"]) {
      return forPlayer("desktop_game_page", GUARDS.account, { playerId: player, gameId, action }, [
        "playerId",
        "gameId",
      ]);
    },
    savedGames(player: string) {
      return forPlayer("desktop_saved_games", GUARDS.account, { playerId: player });
    },
    discovery(player: string, action: DiscoveryAction): Promise<Discovery> {
      return forPlayer("desktop_discovery", GUARDS.discovery, { playerId: player, action });
    },
    frontPage(player: string | null): Promise<FrontPage> {
      const rule = player === null ? GUARDS.frontPageSignedOut : GUARDS.frontPageSignedIn;
      return guarded(session, rule, player, () => call("desktop_front_page", { playerId: player }));
    },
    storeEvents(player: string | null, events: StoreEvent[]): Promise<null> {
      return call("desktop_store_events", { playerId: player, events });
    },
  };
}

export type CatalogOperations = ReturnType<typeof catalogOperations>;
