// The social records as the page names them: the pushed social state, the requests of `desktop_social`
// and its replies, all generated from the native descriptions.

import type { AuthSocialReply } from "./generated-records";

export type {
  Activity,
  Availability,
  BlockedPlayer,
  ChannelMessage,
  ComparedGame,
  ConsentDecision,
  ConsentPresentation,
  Direction,
  Friend,
  InviteFailure,
  InvitedGame,
  Notice,
  Outgoing,
  PartyMember,
  PartyPresentation,
  PartyRef,
  PartySheet,
  PermissionCopy,
  Played,
  Presence,
  PresenceSettings,
  PresenceState,
  Ranking,
  RankingPlace,
  ReportKind,
  ReportTarget,
  Rival,
  RivalGame,
  SocialAction,
  SocialProblem,
  SocialSnapshot,
  Stamps,
  Subject,
  Answer as FriendAnswer,
  ConsentGameMicrophone as GameMicrophone,
  FriendsFriendCode as FriendCode,
  FriendsFriendRequest as FriendRequest,
  FriendsPlayer as SocialPlayer,
  MessagesConversation as Conversation,
  MessagesDirectMessage as DirectMessage,
  Failure as OutgoingFailure,
  PartiesInvitation as Invitation,
  PartiesParty as Party,
  RivalsComparison as Comparison,
} from "./generated-records";

/** The replies of `desktop_social`, tagged by "kind". */
export type SocialReply = AuthSocialReply;
export type SubjectKind = import("./generated-records").Subject["kind"];
