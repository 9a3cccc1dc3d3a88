// The game page's reads, typed: the store client answers them as plain JSON.

import type { CachedClient } from "../../client/layers";
import type { CommentsPage, CommentsQuery, GameDetail, UpdateHistory } from "./game-records";

export function gameReads(client: CachedClient) {
  return {
    detail: (game: string, player: string | null) =>
      client.gameDetail(game, player) as Promise<unknown> as Promise<GameDetail>,
    comments: (game: string, query: CommentsQuery, player: string | null) =>
      client.gameComments(game, { ...query }, player) as Promise<unknown> as Promise<CommentsPage>,
    updates: (game: string, cursor: string | null, player: string | null) =>
      client.gameUpdates(game, cursor, player) as Promise<unknown> as Promise<UpdateHistory>,
  };
}
