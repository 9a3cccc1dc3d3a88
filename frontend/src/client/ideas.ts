// Ideas: the idea board and single ideas.

import type { ArgsOf } from "../native/commands";
import type { ClientCore } from "./core";
import { GUARDS } from "./guards";

export function ideaOperations({ call, forPlayer }: ClientCore) {
  return {
    ideas(query: ArgsOf<"desktop_ideas">["query"]) {
      return call("desktop_ideas", { query });
    },
    idea(player: string, ideaId: string, action: ArgsOf<"desktop_idea">["action"]) {
      return forPlayer("desktop_idea", GUARDS.account, { playerId: player, ideaId, action }, ["playerId", "ideaId"]);
    },
    ideaBoard(player: string, action: ArgsOf<"desktop_idea_board">["action"]) {
      return forPlayer("desktop_idea_board", GUARDS.account, { playerId: player, action });
    },
  };
}

export type IdeaOperations = ReturnType<typeof ideaOperations>;
