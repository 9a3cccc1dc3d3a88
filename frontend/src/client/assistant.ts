// The assistant: its account actions, and its turns over a channel.

import type { ArgsOf } from "../native/commands";
import type { ChannelMessages } from "../native/generated-records";
import type { ClientCore } from "./core";
import { GUARDS, guarded } from "./guards";

type TurnEvent = ChannelMessages["desktop_assistant_turn"]["onEvent"];

export function assistantOperations({ bridge, session, call, forPlayer }: ClientCore) {
  return {
    assistant(player: string, action: ArgsOf<"desktop_assistant">["action"]) {
      return forPlayer("desktop_assistant", GUARDS.account, { playerId: player, action });
    },
    /** The turn's events reach `onEvent` only while the account the turn began with holds. */
    assistantTurn(
      player: string,
      turn: ArgsOf<"desktop_assistant_turn">["turn"],
      onEvent: (event: TurnEvent) => void,
    ): Promise<null> {
      return guarded(session, GUARDS.full, player, (guard) => {
        const channel = bridge.channel<TurnEvent>((event) => {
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
