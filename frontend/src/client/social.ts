// Social: friends, parties, messages and the inbox, all through one action command.

import type { Json } from "../native/records";
import type { ClientCore } from "./core";
import { GUARDS } from "./guards";

export function socialOperations({ forPlayer }: ClientCore) {
  return {
    social(player: string, action: Json) {
      return forPlayer("desktop_social", GUARDS.social, { playerId: player, action }, []);
    },
  };
}

export type SocialOperations = ReturnType<typeof socialOperations>;
