// Ideas and the assistant: the idea board, single ideas, and the assistant's turns over a channel.

import type { Json } from "../native/records";
import type { ClientCore } from "./core";
import { GUARDS, guarded } from "./guards";

export function ideaOperations({ bridge, session, call, forPlayer }: ClientCore) {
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
    assistant(player: string, action: Json) {
      return forPlayer("desktop_assistant", GUARDS.account, { playerId: player, action });
    },
    /** The turn's events reach `onEvent` only while the account the turn began with holds. */
    assistantTurn(player: string, turn: Json, onEvent: (event: Json) => void): Promise<null> {
      return guarded(session, GUARDS.full, player, (guard) => {
        const channel = bridge.channel<Json>((event) => {
          if (guard.holds()) onEvent(event);
        });
        return call("desktop_assistant_turn", { playerId: player, turn, onEvent: channel });
      });
    },
    stopAssistant(key: string): Promise<null> {
      return call("desktop_assistant_stop", { key });
    },
  };
}

export type IdeaOperations = ReturnType<typeof ideaOperations>;
