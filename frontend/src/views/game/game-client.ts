// The game page's reads, as its views call them.

import type { CachedClient } from "../../client/layers";
import type { CommentsQuery } from "./game-records";

export function gameReads(client: CachedClient) {
  return {
    detail: (game: string, player: string | null) => client.gameDetail(game, player),
    comments: (game: string, query: CommentsQuery, player: string | null) => client.gameComments(game, query, player),
    updates: (game: string, cursor: string | null, player: string | null) => client.gameUpdates(game, cursor, player),
  };
}
