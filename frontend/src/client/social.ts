// Social: friends, parties, messages and the inbox, all through one action command.

import type { SocialAction, SocialReply } from "../native/social-records";
import type { ClientCore } from "./core";
import { GUARDS } from "./guards";

export function socialOperations({ forPlayer }: ClientCore) {
  return {
    /** Rejects with the social problem code (the error's string form); "sign_in_required" when the player changed. */
    social(player: string, action: SocialAction): Promise<SocialReply> {
      return forPlayer("desktop_social", GUARDS.social, { playerId: player, action }, []);
    },
  };
}

export type SocialOperations = ReturnType<typeof socialOperations>;
