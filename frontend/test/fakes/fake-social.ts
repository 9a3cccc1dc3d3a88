// A small social world behind `desktop_social` for the page tests: a social state that changes only
// when a test pushes it (the views must never patch it themselves), stock answers for each request
// kind over a few players, conversations, notices and a rivalry, and per-kind overrides. Only a fake
// that holds the commands not built yet can take it while the program has no row for the command.

import type {
  ChannelMessage,
  RivalsComparison as Comparison,
  MessagesDirectMessage as DirectMessage,
  Friend,
  PartiesInvitation as Invitation,
  Notice,
  PartiesParty as Party,
  FriendsPlayer as SocialPlayer,
  SocialSnapshot,
} from "../../src/native/generated-records";
import { Rejection, type Answer as NativeAnswer, type FakeNative } from "./fake-native";

export const ME = "player-demo";
export const PLAYERS = {
  ada: { id: "player-ada", displayName: "Ada Lovelace", handle: "ada" },
  bo: { id: "player-bo", displayName: "Bo", handle: "bo_plays" },
  cy: { id: "player-cy", displayName: "Cy Okafor", handle: null },
  dee: { id: "player-dee", displayName: "Dee Marsh", handle: "dee" },
  eli: { id: "player-eli", displayName: "Eli <b>Bold</b>", handle: "eli" },
  fay: { id: "player-fay", displayName: "Fay Ito", handle: "fay" },
} satisfies Record<string, SocialPlayer>;

const at = (minutesAgo: number) => new Date(Date.parse("2026-10-20T12:00:00Z") - minutesAgo * 60_000).toISOString();

export function directMessage(sequence: number, senderId: string, text = `Message ${sequence}`): DirectMessage {
  return { id: `dm-${sequence}`, sequence, senderId, text, createdAt: at(200 - sequence) };
}

const FRIENDS: Friend[] = [
  {
    player: PLAYERS.ada,
    presence: { state: "playing", gameId: "game-lantern", gameTitle: "Lantern Keeper" },
    since: at(9000),
  },
  { player: PLAYERS.bo, presence: { state: "online", gameId: null, gameTitle: null }, since: at(8000) },
  { player: PLAYERS.dee, presence: { state: "playing", gameId: "game-orbit", gameTitle: null }, since: at(7000) },
  { player: PLAYERS.eli, presence: { state: "offline", gameId: null, gameTitle: null }, since: at(6000) },
];

export function partyWith(members: SocialPlayer[], extra: Partial<Party> = {}): Party {
  return {
    id: "party-1",
    leaderId: members[0]!.id,
    memberLimit: 8,
    version: 3,
    locked: false,
    members: members.map((player, index) => ({ player, joinedOrder: index + 1, inActivityGame: false })),
    activity: null,
    ...extra,
  };
}

export const INVITATION: Invitation = {
  id: "inv-1",
  version: 1,
  direction: "incoming",
  player: PLAYERS.bo,
  partyId: "party-bo",
  leaderId: PLAYERS.bo.id,
  memberCount: 2,
  memberLimit: 8,
  expiresAt: null,
  createdAt: at(2),
  game: { id: "game-lantern", title: "Lantern Keeper" },
};

export function socialState(patch: Partial<SocialSnapshot> = {}): SocialSnapshot {
  return {
    revision: 2,
    availability: "available",
    playerId: ME,
    problem: null,
    live: true,
    friends: FRIENDS,
    incomingRequests: [
      { player: PLAYERS.cy, direction: "incoming", updatedAt: at(30) },
      { player: PLAYERS.fay, direction: "incoming", updatedAt: at(40) },
    ],
    outgoingRequests: [
      {
        player: { id: "player-gus", displayName: "Gus Bell", handle: "gus" },
        direction: "outgoing",
        updatedAt: at(50),
      },
    ],
    blocked: [],
    presenceSettings: { shareActivity: true, revision: 1 },
    party: null,
    incomingInvitations: [],
    outgoingInvitations: [],
    conversations: [
      {
        player: PLAYERS.ada,
        lastMessage: directMessage(60, PLAYERS.ada.id, "See you in the lighthouse?"),
        lastReadSequence: 40,
        unread: 2,
      },
      { player: PLAYERS.bo, lastMessage: directMessage(5, ME, "gg"), lastReadSequence: 5, unread: 0 },
    ],
    outbox: [],
    messagesUnread: 2,
    inboxUnread: 3,
    messagesRevision: 1,
    partyChatRevision: 0,
    inboxRevision: 1,
    presentation: null,
    consent: null,
    ...patch,
  };
}

export function notice(id: string, subject: Notice["subject"], extra: Partial<Notice> = {}): Notice {
  return {
    id,
    subject,
    createdAt: at(Number(id.replace(/\D/g, "")) * 7 || 3),
    read: false,
    player: PLAYERS.ada,
    ...extra,
  };
}

export const NOTICES: Notice[] = [
  notice("n1", { kind: "friend_request", playerId: PLAYERS.cy.id }, { player: PLAYERS.cy }),
  notice("n2", { kind: "friend_accepted", playerId: PLAYERS.ada.id }),
  notice("n3", { kind: "direct_message", playerId: PLAYERS.ada.id }, { read: true }),
  notice(
    "n4",
    { kind: "comment_reply", playerId: PLAYERS.bo.id, gameId: "game-lantern", commentId: "c1" },
    { player: PLAYERS.bo },
  ),
  notice(
    "n5",
    { kind: "party_invite", playerId: PLAYERS.bo.id, invitationId: "inv-1" },
    { player: PLAYERS.bo, game: { id: "game-lantern", title: "Lantern Keeper" } },
  ),
  notice(
    "n6",
    { kind: "party_invite_accepted", playerId: PLAYERS.dee.id, partyId: "party-1" },
    { player: PLAYERS.dee },
  ),
  notice("n7", { kind: "rival_request", playerId: PLAYERS.fay.id }, { player: PLAYERS.fay, read: true }),
  notice("n8", { kind: "rival_accepted", playerId: PLAYERS.ada.id }),
  notice("n9", { kind: "idea_claimed", playerId: PLAYERS.bo.id, ideaId: "idea-2" }, { player: null }),
  notice(
    "n10",
    { kind: "idea_made", playerId: PLAYERS.bo.id, ideaId: "idea-3", gameId: "game-orbit" },
    { player: PLAYERS.bo },
  ),
];

export const COMPARISON: Comparison = {
  rival: { player: PLAYERS.ada, game: { id: "game-lantern", title: "Lantern Keeper" }, updatedAt: null },
  since: null,
  games: [
    {
      gameId: "game-lantern",
      title: "Lantern Keeper",
      slug: "lantern-keeper",
      you: { playtimeSeconds: 5400, lastPlayedAt: "2026-10-20T09:00:00Z" },
      rival: { playtimeSeconds: 45, lastPlayedAt: null },
      rankings: [
        { rankingId: "high_score", you: { rating: 1234.6, games: 12, position: 3, players: 1500 }, rival: null },
      ],
    },
    {
      gameId: "game-orbit",
      title: "Orbit Drift",
      slug: null,
      you: { playtimeSeconds: 0, lastPlayedAt: null },
      rival: { playtimeSeconds: 7260, lastPlayedAt: "2026-10-18T10:00:00Z" },
      rankings: [
        {
          rankingId: "season.one:speed-run",
          you: { rating: 980, games: 4, position: 12, players: 80 },
          rival: { rating: 2500.4, games: 9, position: 1, players: 80 },
        },
        { rankingId: "weekly", you: null, rival: { rating: 1500, games: 2, position: 7, players: 20 } },
      ],
    },
  ],
  passportStamps: { you: 1, rival: 14 },
};

/** The messages of the conversation with Ada: sequences 1 to 60, her even ones, the player's odd ones. */
export const ADA_THREAD: DirectMessage[] = Array.from({ length: 60 }, (_, index) =>
  directMessage(
    index + 1,
    (index + 1) % 2 ? ME : PLAYERS.ada.id,
    index === 59 ? "See you in the lighthouse?" : `Message ${index + 1}`,
  ),
);

export const PAGE_SIZE = 20;

/** A page of a thread, newest first, ending below `before`; the cursor names the next older page. */
export function threadPage(messages: readonly DirectMessage[], before: number) {
  const older = messages.filter((message) => message.sequence < before);
  const page = older.slice(-PAGE_SIZE).reverse();
  const last = page.at(-1);
  return {
    kind: "thread" as const,
    messages: page,
    cursor: last && last.sequence > 1 ? `before:${last.sequence}` : null,
    complete: true,
  };
}

type SocialAnswer = NativeAnswer<"desktop_social">;
export type Answer = SocialAnswer | ((action: Record<string, unknown>, world: SocialWorld) => SocialAnswer);

export class SocialWorld {
  state: SocialSnapshot;
  readonly answers = new Map<string, Answer>();
  partyChat: ChannelMessage[] = [
    {
      id: "pc-1",
      conversationId: "chat-1",
      sequence: 1,
      playerId: PLAYERS.ada.id,
      text: "Lantern Keeper tonight?",
      createdAt: at(12),
      expiresAt: "2099-01-01T00:00:00Z",
    },
    {
      id: "pc-2",
      conversationId: "chat-1",
      sequence: 2,
      playerId: ME,
      text: "In! Picking it now.",
      createdAt: at(10),
      expiresAt: "2099-01-01T00:00:00Z",
    },
    {
      id: "pc-3",
      conversationId: "chat-1",
      sequence: 3,
      playerId: "player-gone",
      text: "brb",
      createdAt: at(8),
      expiresAt: "2099-01-01T00:00:00Z",
    },
  ];

  /** Every game's microphone setting (one record serves all games). */
  microphone = { state: "missing", revision: 1 };

  constructor(
    private readonly native: FakeNative,
    initial: SocialSnapshot,
  ) {
    this.state = initial;
  }

  /** The next state, as the daemon would push it after a change. */
  push(patch: Partial<SocialSnapshot>): void {
    this.state = { ...this.state, ...patch, revision: this.state.revision + 1 };
    this.native.status({ state: "social", social: this.state });
  }
  /** Every later request of `kind` answers `answer` (a reply, or a function of the action). */
  on(kind: string, answer: Answer): void {
    this.answers.set(kind, answer);
  }
  /** Every later request of `kind` fails with the problem code. */
  fail(kind: string, problem: string): void {
    this.answers.set(kind, () => new Rejection(problem));
  }

  answer(action: Record<string, unknown>): SocialAnswer {
    const kind = String(action.kind);
    const own = this.answers.get(kind);
    if (own !== undefined) return typeof own === "function" ? own(action, this) : own;
    return this.stock(kind, action);
  }

  private stock(kind: string, action: Record<string, unknown>): SocialAnswer {
    switch (kind) {
      case "thread": {
        const before = typeof action.cursor === "string" ? Number(action.cursor.split(":")[1]) : Infinity;
        return threadPage(action.playerId === PLAYERS.ada.id ? ADA_THREAD : [], before);
      }
      case "thread_after":
        return { kind: "thread", messages: [], cursor: null, complete: true };
      case "notifications":
        return { kind: "notifications", items: NOTICES, cursor: null };
      case "rivals":
        return {
          kind: "rivals",
          rivals: [{ player: PLAYERS.ada, game: { id: "game-lantern", title: "Lantern Keeper" }, updatedAt: null }],
          incoming: [{ player: PLAYERS.fay, game: null, updatedAt: null }],
          outgoing: [],
        };
      case "compare_rival":
        return { kind: "comparison", comparison: COMPARISON };
      case "friend_code":
        return { kind: "friend_code", code: { code: "ABCD-EFGH-JKMN-PQRS", revision: 4 } };
      case "party_invitation":
        return { kind: "invitation", invitation: INVITATION };
      case "party_chat":
        return { kind: "party_chat", conversationId: "chat-1", messages: this.partyChat };
      case "lookup_handle":
        return new Rejection("not_found");
      case "game_microphone":
        return { kind: "game_microphone", microphone: this.microphone };
      case "set_game_microphone":
        this.microphone = { state: action.on === true ? "granted" : "denied", revision: this.microphone.revision + 1 };
        return { kind: "game_microphone", microphone: this.microphone };
      default:
        return { kind: "done" };
    }
  }
}

export function installSocialWorld(native: FakeNative, initial: SocialSnapshot): SocialWorld {
  const world = new SocialWorld(native, initial);
  native.script("desktop_social", (args) => world.answer(args.action as Record<string, unknown>));
  native.reply("desktop_preferences", { openAtLogin: false, notifications: true });
  // The signed-in player has finished onboarding, so the pages show without the account gate's notice.
  native.reply("desktop_onboarding", {
    userId: ME,
    profile: { handle: "demo", displayName: "Demo Player", version: 1, needsProfileSetup: false },
    ageBand: "adult",
  });
  return world;
}
