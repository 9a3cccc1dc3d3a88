// The social records as the page reads them: the pushed social state, the requests of `desktop_social`
// and its replies. The native writer writes every member, an absent optional one as null, except
// where a member is marked as left out.

export type SocialProblem =
  | "sign_in_required"
  | "age_restricted"
  | "social_restricted"
  | "not_found"
  | "forbidden"
  | "gone"
  | "conflict"
  | "idempotency_conflict"
  | "already_in_party"
  | "party_full"
  | "party_locked"
  | "not_party_leader"
  | "game_not_found"
  | "text_not_allowed"
  | "rejected"
  | "rate_limited"
  | "invalid_request"
  | "not_supported"
  | "unavailable"
  | "invalid_response"
  | "storage_unavailable"
  | "outbox_full";

export type Availability = "signed_out" | "loading" | "available" | "age_restricted" | "social_restricted" | "failed";

export interface SocialPlayer {
  id: string;
  displayName: string;
  handle?: string | null;
}

export type PresenceState = "playing" | "online" | "offline";

export interface Presence {
  state: PresenceState;
  gameId?: string | null;
  gameTitle?: string | null;
}

export interface Friend {
  player: SocialPlayer;
  presence?: Presence | null;
  since?: string | null;
}

export type Direction = "incoming" | "outgoing";

export interface FriendRequest {
  player: SocialPlayer;
  direction: Direction;
  updatedAt?: string | null;
}

export interface BlockedPlayer {
  player: SocialPlayer;
  blockedAt?: string | null;
}

export interface PresenceSettings {
  shareActivity: boolean;
  revision: number;
}

export interface FriendCode {
  code?: string | null;
  revision: number;
}

export interface PartyMember {
  player: SocialPlayer;
  joinedOrder: number;
  inActivityGame?: boolean | null;
}

export interface Activity {
  gameId: string;
  gameTitle?: string | null;
  setBy?: string | null;
}

export interface Party {
  id: string;
  leaderId: string;
  memberLimit: number;
  version: number;
  locked: boolean;
  members: PartyMember[];
  activity?: Activity | null;
}

export interface InvitedGame {
  id: string;
  title?: string | null;
}

export interface Invitation {
  id: string;
  version: number;
  direction: Direction;
  player: SocialPlayer;
  partyId: string;
  leaderId: string;
  memberCount: number;
  memberLimit: number;
  expiresAt?: string | null;
  createdAt?: string | null;
  /** Left out when absent. */
  game?: InvitedGame;
}

export interface ChannelMessage {
  id: string;
  conversationId: string;
  sequence: number;
  playerId?: string | null;
  text: string;
  createdAt?: string | null;
  expiresAt?: string | null;
}

export interface InviteFailure {
  playerId: string;
  problem: SocialProblem;
}

export interface DirectMessage {
  id: string;
  sequence: number;
  senderId: string;
  text: string;
  createdAt: string;
}

export interface Conversation {
  player: SocialPlayer;
  lastMessage: DirectMessage;
  lastReadSequence: number;
  unread: number;
}

export type OutgoingFailure = "retryable" | "recipient_unavailable" | "refused";

export interface Outgoing {
  id: string;
  peerId: string;
  text: string;
  createdAt: string;
  failure?: OutgoingFailure | null;
}

export type Subject =
  | { kind: "friend_request"; playerId: string }
  | { kind: "friend_accepted"; playerId: string }
  | { kind: "direct_message"; playerId: string }
  | { kind: "comment_reply"; playerId: string; gameId: string; commentId: string }
  | { kind: "party_invite"; playerId: string; invitationId: string }
  | { kind: "party_invite_accepted"; playerId: string; partyId: string }
  | { kind: "rival_request"; playerId: string }
  | { kind: "rival_accepted"; playerId: string }
  | { kind: "idea_claimed"; playerId: string; ideaId: string }
  | { kind: "idea_made"; playerId: string; ideaId: string; gameId: string };

export type SubjectKind = Subject["kind"];

export interface Notice {
  id: string;
  subject: Subject;
  createdAt: string;
  read: boolean;
  player?: SocialPlayer | null;
  /** Left out when absent. */
  game?: InvitedGame;
}

export type ReportKind =
  "user" | "direct_message" | "channel_message" | "idea" | "idea_comment" | "game" | "comment" | "assistant_turn";

export interface ReportTarget {
  kind: ReportKind;
  id: string;
}

export interface RivalGame {
  id: string;
  title?: string | null;
}

export interface Rival {
  player: SocialPlayer;
  game?: RivalGame | null;
  updatedAt?: string | null;
}

export interface Played {
  playtimeSeconds: number;
  lastPlayedAt?: string | null;
}

export interface RankingPlace {
  rating: number;
  games: number;
  position: number;
  players: number;
}

export interface Ranking {
  rankingId: string;
  you?: RankingPlace | null;
  rival?: RankingPlace | null;
}

export interface ComparedGame {
  gameId: string;
  title: string;
  slug?: string | null;
  you: Played;
  rival: Played;
  rankings: Ranking[];
}

export interface Stamps {
  you: number;
  rival: number;
}

export interface Comparison {
  rival: Rival;
  since?: string | null;
  games: ComparedGame[];
  passportStamps?: Stamps | null;
}

export interface PermissionCopy {
  id: string;
  title: string;
  description: string;
}

export interface ConsentPresentation {
  requestId: string;
  gameId: string;
  gameName: string;
  permissions: PermissionCopy[];
  problem?: SocialProblem | null;
  microphone: boolean;
}

export type ConsentDecision = "allow" | "decline" | "dismiss";

export interface GameMicrophone {
  state: "missing" | "granted" | "denied" | "revoked" | (string & {});
  revision: number;
}

export type PartySheet = "invite_friends" | "room" | "friends" | "profile" | "chat";

export interface PartyPresentation {
  requestId: string;
  gameId: string;
  sheet: PartySheet;
  /** Left out when absent. */
  player?: SocialPlayer;
}

export interface SocialSnapshot {
  revision: number;
  availability: Availability;
  playerId?: string | null;
  problem?: SocialProblem | null;
  live: boolean;
  friends: Friend[];
  incomingRequests: FriendRequest[];
  outgoingRequests: FriendRequest[];
  blocked: BlockedPlayer[];
  presenceSettings?: PresenceSettings | null;
  party?: Party | null;
  incomingInvitations: Invitation[];
  outgoingInvitations: Invitation[];
  conversations: Conversation[];
  outbox: Outgoing[];
  messagesUnread: number;
  inboxUnread: number;
  messagesRevision: number;
  partyChatRevision: number;
  inboxRevision: number;
  presentation?: PartyPresentation | null;
  consent?: ConsentPresentation | null;
  /** Followed by the native side; the page does not read it. */
  navigation?: unknown;
}

export type FriendAnswer = "accept" | "decline" | "cancel";
export interface PartyRef {
  partyId: string;
  version: number;
}

/** The requests the page sends, tagged by "kind"; the native reader refuses unknown members. */
export type SocialAction =
  | { kind: "refresh" }
  | { kind: "request_friend"; playerId: string }
  | { kind: "answer_friend_request"; playerId: string; answer: FriendAnswer }
  | { kind: "remove_friend"; playerId: string }
  | { kind: "block"; playerId: string }
  | { kind: "unblock"; playerId: string }
  | { kind: "lookup_handle"; handle: string }
  | { kind: "resolve_friend_code"; code: string }
  | { kind: "friend_code" }
  | { kind: "rotate_friend_code"; expectedRevision: number }
  | { kind: "revoke_friend_code"; revision: number }
  | { kind: "set_share_activity"; shareActivity: boolean; expectedRevision: number }
  | { kind: "report"; target: ReportTarget; reason: string; details: string | null }
  | { kind: "party_presented"; requestId: string; presented: true }
  | { kind: "party_invitation"; invitationId: string }
  | { kind: "party"; partyId: string }
  | { kind: "current_party" }
  | { kind: "set_party_activity"; partyId?: string; version?: number; gameId: string | null }
  | { kind: "invite_to_party"; playerIds: string[] }
  | { kind: "accept_party_invitation"; invitationId: string; version: number; leave: PartyRef | null }
  | { kind: "decline_party_invitation"; invitationId: string; version: number }
  | { kind: "withdraw_party_invitation"; invitationId: string; version: number }
  | { kind: "join_friend_party"; playerId: string; leave: boolean }
  | { kind: "leave_party"; partyId: string; version: number }
  | { kind: "disband_party"; partyId: string; version: number }
  | { kind: "kick_party_member"; partyId: string; version: number; memberId: string }
  | { kind: "transfer_party_leader"; partyId: string; version: number; memberId: string }
  | { kind: "party_chat"; partyId: string; after?: number | null }
  | { kind: "send_party_message"; partyId: string; text: string }
  | { kind: "decide_consent"; requestId: string; decision: ConsentDecision }
  | { kind: "game_microphone"; gameId: string }
  | { kind: "set_game_microphone"; gameId: string; on: boolean; expectedRevision: number }
  | { kind: "thread"; playerId: string; cursor?: string | null }
  | { kind: "thread_after"; playerId: string; after: number }
  | { kind: "mark_read"; playerId: string; sequence: number }
  | { kind: "send_message"; playerId: string; text: string }
  | { kind: "retry_message"; id: string }
  | { kind: "discard_message"; id: string }
  | { kind: "notifications"; cursor?: string | null }
  | { kind: "read_notification"; id: string }
  | { kind: "dismiss_notification"; id: string }
  | { kind: "rivals" }
  | { kind: "request_rival"; playerId: string }
  | { kind: "answer_rival_request"; playerId: string; answer: FriendAnswer }
  | { kind: "end_rivalry"; playerId: string }
  | { kind: "compare_rival"; playerId: string };

/** The replies of `desktop_social`, tagged by "kind", every member written. */
export type SocialReply =
  | { kind: "done" }
  | { kind: "player"; player: SocialPlayer; relationship: string | null }
  | { kind: "friend_code"; code: FriendCode | null }
  | { kind: "invited"; failures: InviteFailure[] }
  | { kind: "invitation"; invitation: Invitation }
  | { kind: "party"; party: Party }
  | { kind: "party_chat"; conversationId: string | null; messages: ChannelMessage[] }
  | { kind: "party_message"; message: ChannelMessage }
  | { kind: "thread"; messages: DirectMessage[]; cursor: string | null; complete: boolean }
  | { kind: "sent"; message: DirectMessage }
  | { kind: "queued"; id: string }
  | { kind: "read"; lastReadSequence: number }
  | { kind: "notifications"; items: Notice[]; cursor: string | null }
  | { kind: "reported"; alreadyOpen: boolean }
  | { kind: "rivals"; rivals: Rival[]; incoming: Rival[]; outgoing: Rival[] }
  | { kind: "comparison"; comparison: Comparison }
  | { kind: "game_microphone"; microphone: GameMicrophone | null };

export type ReplyKind = SocialReply["kind"];
export type ReplyOfKind<K extends ReplyKind> = Extract<SocialReply, { kind: K }>;
