// The ideas board's operations typed: the client answers them as plain JSON.

import type { CachedClient } from "../../client/layers";
import type { Json } from "../../native/records";
import type { BoardReply, IdeaView, IdeasReply } from "./idea-rules";

export function ideaClient(client: CachedClient) {
  return {
    list: (sort: "top" | "new", status: string | null, cursor: string | null) =>
      client.ideas({ kind: "list", sort, status, cursor }) as Promise<unknown> as Promise<IdeasReply>,
    one: (id: string) => client.ideas({ kind: "one", id }) as Promise<unknown> as Promise<IdeasReply>,
    act: (player: string, ideaId: string, action: Json) =>
      client.idea(player, ideaId, action) as Promise<unknown> as Promise<IdeaView>,
    board: (player: string, action: Json) =>
      client.ideaBoard(player, action) as Promise<unknown> as Promise<BoardReply>,
  };
}
