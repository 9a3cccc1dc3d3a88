// Ideas: the idea board and single ideas.

import type { Json } from "../native/records";
import type { ClientCore } from "./core";
import { GUARDS } from "./guards";

export function ideaOperations({ call, forPlayer }: ClientCore) {
  return {
    ideas(query: Json): Promise<Json> {
      return call("desktop_ideas", { query });
    },
    idea(player: string, ideaId: string, action: Json) {
      return forPlayer("desktop_idea", GUARDS.account, { playerId: player, ideaId, action }, ["playerId", "ideaId"]);
    },
    ideaBoard(player: string, action: Json) {
      return forPlayer("desktop_idea_board", GUARDS.account, { playerId: player, action });
    },
  };
}

export type IdeaOperations = ReturnType<typeof ideaOperations>;
