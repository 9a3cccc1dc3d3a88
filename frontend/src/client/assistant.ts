// The assistant: its account actions, and its turns over a channel.

import type { Json } from "../native/records";
import type { ClientCore } from "./core";
import { GUARDS, guarded } from "./guards";

export function assistantOperations({ bridge, session, call, forPlayer }: ClientCore) {
  return {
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

export type AssistantOperations = ReturnType<typeof assistantOperations>;
