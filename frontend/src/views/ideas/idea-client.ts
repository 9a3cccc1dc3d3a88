// The ideas board's operations as its views call them.

import type { CachedClient } from "../../client/layers";
import type { BoardAction, IdeaAction, IdeaStatus } from "../../native/idea-records";

export function ideaClient(client: CachedClient) {
  return {
    list: (sort: "top" | "new", status: IdeaStatus | null, cursor: string | null) =>
      client.ideas({ kind: "list", sort, status, cursor }),
    one: (id: string) => client.ideas({ kind: "one", id }),
    act: (player: string, ideaId: string, action: IdeaAction) => client.idea(player, ideaId, action),
    board: (player: string, action: BoardAction) => client.ideaBoard(player, action),
  };
}
