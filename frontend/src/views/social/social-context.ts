// What the social container gives its pages: the usable social state, the signed-in player, the one
// rivals state, and the container's openers (player panel, conversation, comparison, invite dialog).

import { createContext } from "preact";
import { useContext } from "preact/hooks";
import type { Invitation, SocialPlayer, SocialSnapshot } from "../../native/social-records";
import type { RivalsState } from "./rivals/rivals-state";

/** Where the inbox asks to go. */
export type SocialRoute =
  | { to: "friends" }
  | { to: "party" }
  | { to: "player"; player: SocialPlayer }
  | { to: "rival"; player: SocialPlayer }
  | { to: "idea"; ideaId: string }
  | { to: "messages"; peerId: string };

export interface SocialPageServices {
  readonly social: SocialSnapshot;
  readonly me: string;
  readonly rivals: RivalsState;
  readonly peer: string | null;
  setPeer(peerId: string | null): void;
  openPlayer(player: SocialPlayer): void;
  /** Opens the conversation with `peerId` and goes to the messages page. */
  openConversation(peerId: string): void;
  /** Shows the rival comparison on the friends page. */
  compare(player: SocialPlayer): void;
  openInvitation(invitation: Invitation | "unavailable"): void;
  route(target: SocialRoute): void;
}

export const SocialPageContext = createContext<SocialPageServices | null>(null);

export function useSocialPage(): SocialPageServices {
  const services = useContext(SocialPageContext);
  if (!services) throw new Error("a social page is used outside the social container");
  return services;
}

/** The player record for an id, from what the state knows of them. */
export function knownPlayer(social: SocialSnapshot, id: string): SocialPlayer | null {
  const lists = [
    social.conversations,
    social.friends,
    social.blocked,
    social.incomingRequests,
    social.outgoingRequests,
  ];
  for (const list of lists) {
    const found = (list as ReadonlyArray<{ player: SocialPlayer }>).find((entry) => entry.player.id === id);
    if (found) return found.player;
  }
  return social.party?.members.find((member) => member.player.id === id)?.player ?? null;
}
