// The text of an inbox notice, and where opening one goes.

import type { Notice } from "../../../native/social-records";
import { inviteText } from "../kit/texts";

export function noticeText(notice: Notice): string {
  const name = notice.player?.displayName ?? "A player";
  switch (notice.subject.kind) {
    case "friend_request":
      return `${name} wants to be friends`;
    case "friend_accepted":
      return `${name} accepted your friend request`;
    case "direct_message":
      return `${name} sent you a message`;
    case "comment_reply":
      return `${name} replied to your comment`;
    case "party_invite":
      return inviteText(notice.player, notice.game);
    case "party_invite_accepted":
      return `${name} joined your party`;
    case "rival_request":
      return `${name} sent you a rival request`;
    case "rival_accepted":
      return `${name} accepted your rival request`;
    case "idea_claimed":
      return `${name} started making an idea you liked`;
    case "idea_made":
      return `${name} made a game from an idea you liked`;
  }
}
