import { describe, expect, it } from "vitest";
import type { ChannelMessage, SocialReply } from "../../src/native/social-records";
import { normalisedHandle } from "../../src/views/social/friends/AddFriendDialog";
import { reportReasons } from "../../src/views/social/friends/report-reasons";
import { createActionRunner } from "../../src/state/action-runner";
import { attemptSocial, socialRequests } from "../../src/views/social/kit/social-runner";
import {
  codePoints,
  initials,
  inviteText,
  presenceText,
  relativeTime,
  remainingText,
  sendable,
} from "../../src/views/social/kit/texts";
import { noticeText } from "../../src/views/social/messages/notice-texts";
import { mergeAfter, mergeOlder } from "../../src/views/social/messages/thread-list";
import { mergeChat } from "../../src/views/social/party/chat-list";
import { inviteCandidates } from "../../src/views/social/party/InviteDialog";
import {
  lastPlayedText,
  placeText,
  playtimeText,
  rankingLabel,
  stampsText,
} from "../../src/views/social/rivals/rival-texts";
import { ADA_THREAD, directMessage, ME, NOTICES, partyWith, PLAYERS, socialState } from "../fakes/fake-social";

describe("the social texts", () => {
  it.each([
    { name: "Ada Lovelace", handle: "ada", expected: "AL" },
    { name: "  ada  byron   king ", handle: null, expected: "AB" },
    { name: "Bo", handle: null, expected: "B" },
    { name: "   ", handle: "zed", expected: "Z" },
    { name: "", handle: null, expected: "?" },
    { name: "🎮 player", handle: null, expected: "🎮P" },
  ])("initials of $name", ({ name, handle, expected }) => {
    expect(initials({ displayName: name, handle })).toBe(expected);
  });

  it.each([
    { presence: null, expected: null },
    {
      presence: { state: "playing" as const, gameId: null, gameTitle: "Lantern Keeper" },
      expected: "Playing Lantern Keeper",
    },
    { presence: { state: "playing" as const, gameId: "g", gameTitle: null }, expected: "Playing" },
    { presence: { state: "online" as const, gameId: null, gameTitle: null }, expected: "Online" },
    { presence: { state: "offline" as const, gameId: null, gameTitle: null }, expected: "Offline" },
  ])("presence $expected", ({ presence, expected }) => {
    expect(presenceText(presence)).toBe(expected);
  });

  const now = Date.parse("2026-10-20T12:00:00Z");
  const ago = (ms: number) => new Date(now - ms).toISOString();
  it.each([
    { why: "none", iso: null, expected: "" },
    { why: "not a date", iso: "soon", expected: "" },
    { why: "20 seconds ago", iso: ago(20_000), expected: "Now" },
    { why: "90 seconds rounds to two minutes", iso: ago(90_000), expected: "2m" },
    { why: "59.4 minutes rounds to 59", iso: ago(59.4 * 60_000), expected: "59m" },
    { why: "three hours", iso: ago(3 * 3_600_000 + 20 * 60_000), expected: "3h" },
    { why: "a day and a bit", iso: ago(1500 * 60_000), expected: "Yesterday" },
    {
      why: "2,880 minutes is a date",
      iso: ago(2880 * 60_000),
      expected: new Intl.DateTimeFormat(undefined, { month: "short", day: "numeric" }).format(now - 2880 * 60_000),
    },
  ])("relative time: $why", ({ iso, expected }) => {
    expect(relativeTime(iso, now)).toBe(expected);
  });

  it.each([
    { text: "hi", remaining: null, can: true },
    { text: "   ", remaining: null, can: false },
    { text: "a".repeat(3801), remaining: { text: "199 characters left", over: false }, can: true },
    { text: ` ${"a".repeat(4000)} `, remaining: { text: "0 characters left", over: false }, can: true },
    { text: "a".repeat(4001), remaining: { text: "1 characters over the limit", over: true }, can: false },
    { text: "😀".repeat(4000), remaining: { text: "0 characters left", over: false }, can: true },
  ])("composer limit for $text.length UTF-16 units", ({ text, remaining, can }) => {
    expect(remainingText(text)).toEqual(remaining);
    expect(sendable(text)).toBe(can);
  });

  it("counts an emoji as one code point", () => {
    expect(codePoints("😀a")).toBe(2);
  });

  it("words an invitation with and without a game title", () => {
    expect(inviteText(PLAYERS.bo, { id: "g", title: "Lantern Keeper" })).toBe("Bo invited you to play Lantern Keeper");
    expect(inviteText(PLAYERS.bo, { id: "g", title: null })).toBe("Bo invited you to their party");
    expect(inviteText(null, undefined)).toBe("A player invited you to their party");
  });

  it("words each inbox notice kind", () => {
    expect(NOTICES.map(noticeText)).toEqual([
      "Cy Okafor wants to be friends",
      "Ada Lovelace accepted your friend request",
      "Ada Lovelace sent you a message",
      "Bo replied to your comment",
      "Bo invited you to play Lantern Keeper",
      "Dee Marsh joined your party",
      "Fay Ito sent you a rival request",
      "Ada Lovelace accepted your rival request",
      "A player started making an idea you liked",
      "Bo made a game from an idea you liked",
    ]);
  });

  it("normalises a searched handle as the guidance names it", () => {
    expect(normalisedHandle("  @Ada_Lovelace ")).toBe("ada_lovelace");
    expect(normalisedHandle("@@two")).toBe("@two");
  });

  it.each([
    {
      kind: "idea" as const,
      values: [
        "inappropriateContent",
        "harassment",
        "cheatingOrScam",
        "personalInformation",
        "copyright",
        "immediateSafetyConcern",
        "other",
      ],
    },
    {
      kind: "game" as const,
      values: [
        "inappropriateContent",
        "cheatingOrScam",
        "personalInformation",
        "copyright",
        "malwareOrHarmfulBehavior",
        "immediateSafetyConcern",
        "other",
      ],
    },
    {
      kind: "comment" as const,
      values: [
        "inappropriateContent",
        "harassment",
        "cheatingOrScam",
        "impersonation",
        "personalInformation",
        "immediateSafetyConcern",
        "other",
      ],
    },
    {
      kind: "direct_message" as const,
      values: ["harassment", "inappropriateContent", "cheatingOrScam", "impersonation", "personalInformation", "other"],
    },
  ])("report reasons for $kind", ({ kind, values }) => {
    expect(reportReasons(kind).map((reason) => reason.value)).toEqual(values);
  });
});

describe("the rival texts", () => {
  it.each([
    { place: null, expected: "Not ranked" },
    { place: { rating: 1234.6, games: 1, position: 1203, players: 15000 }, expected: "#1,203 of 15,000 · 1,235" },
    { place: { rating: 2.5e3, games: 1, position: 1, players: 2 }, expected: "#1 of 2 · 2,500" },
  ])("place $expected", ({ place, expected }) => {
    expect(placeText(place)).toBe(expected);
  });

  it.each([
    { id: "high_score", expected: "High score" },
    { id: "season.one:speed--run", expected: "Season one speed run" },
    { id: "__", expected: "Ranking" },
    { id: "", expected: "Ranking" },
  ])("ranking label of '$id'", ({ id, expected }) => {
    expect(rankingLabel(id)).toBe(expected);
  });

  it.each([
    { seconds: 0, expected: "" },
    { seconds: Number.NaN, expected: "" },
    { seconds: 59, expected: "Under a minute played" },
    { seconds: 60 * 45, expected: "45 m played" },
    { seconds: 3600 * 2, expected: "2 h played" },
    { seconds: 3600 * 2 + 60 * 5 + 30, expected: "2 h 5 m played" },
  ])("playtime of $seconds s", ({ seconds, expected }) => {
    expect(playtimeText(seconds)).toBe(expected);
  });

  const today = new Date(2026, 9, 20, 15, 0);
  it.each([
    { played: null, expected: "" },
    { played: new Date(2026, 9, 20, 1, 0), expected: "Last played today" },
    { played: new Date(2026, 9, 19, 23, 0), expected: "Last played yesterday" },
    { played: new Date(2026, 9, 16, 12, 0), expected: "Last played Friday" },
    { played: new Date(2026, 8, 2, 12, 0), expected: "Last played Sep 2" },
    { played: new Date(2025, 8, 2, 12, 0), expected: "Last played Sep 2, 2025" },
  ])("$expected", ({ played, expected }) => {
    expect(lastPlayedText(played?.toISOString() ?? null, today)).toBe(expected);
  });

  it("counts stamps", () => {
    expect([0, 1, 1200].map(stampsText)).toEqual(["0 public stamps", "1 public stamp", "1,200 public stamps"]);
  });
});

describe("the lists the social views keep", () => {
  it("adds a catch-up after the loaded messages without duplicates, in sequence order", () => {
    const loaded = ADA_THREAD.slice(40);
    const merged = mergeAfter(loaded, [directMessage(62, ME), ADA_THREAD[59]!, directMessage(61, ME)]);
    expect(merged.map((message) => message.sequence)).toEqual([...Array.from({ length: 22 }, (_, i) => 41 + i)]);
  });

  it("puts an older page before the loaded messages, skipping the overlap", () => {
    const loaded = ADA_THREAD.slice(40);
    const older = ADA_THREAD.slice(20, 41).reverse();
    expect(mergeOlder(loaded, older).map((message) => message.sequence)).toEqual(
      Array.from({ length: 40 }, (_, i) => 21 + i),
    );
  });

  it("keeps the party chat merged by id, unexpired, in order and at most 500 long", () => {
    const now = Date.parse("2026-10-20T12:00:00Z");
    const chat = (sequence: number, expiresAt: string | null = null): ChannelMessage => ({
      id: `c${sequence}`,
      conversationId: "x",
      sequence,
      playerId: null,
      text: `t${sequence}`,
      createdAt: null,
      expiresAt,
    });
    const held = Array.from({ length: 500 }, (_, i) => chat(i + 1));
    const merged = mergeChat(
      held,
      [chat(502), chat(501), chat(503, "2026-10-20T12:00:00Z"), { ...chat(10), text: "edited" }],
      now,
    );
    expect(merged).toHaveLength(500);
    expect(merged[0]!.sequence).toBe(3);
    expect(merged.at(-1)!.sequence).toBe(502);
    expect(merged.find((message) => message.sequence === 10)?.text).toBe("edited");
  });

  it("offers friends not in the party and not invited, playing first, then online, then the rest", () => {
    const social = socialState({
      party: partyWith([{ id: ME, displayName: "Me", handle: null }, PLAYERS.bo]),
      outgoingInvitations: [],
    });
    expect(inviteCandidates(social).map((friend) => friend.player.id)).toEqual([
      PLAYERS.ada.id,
      PLAYERS.dee.id,
      PLAYERS.eli.id,
    ]);
  });
});

describe("the social action runner", () => {
  function runner() {
    let error: string | null = null;
    const answers: Array<(reply: SocialReply | Error) => void> = [];
    const keyed = createActionRunner({ showError: (text) => (error = text) });
    const send = () =>
      new Promise<SocialReply>((resolve, reject) =>
        answers.push((value) => (value instanceof Error ? reject("party_full") : resolve(value))),
      );
    const made = socialRequests({ run: keyed.run, latest: keyed.latest, setError: (text) => (error = text) }, send);
    return { made, answers, pending: () => keyed.busyId, error: () => error };
  }

  it("does not clear the key of a newer request when an older one finishes", async () => {
    const { made, answers, pending } = runner();
    const first = made.attempt("a", { kind: "refresh" });
    const second = made.attempt("b", { kind: "refresh" });
    answers[0]!({ kind: "done" });
    await first;
    expect(pending()).toBe("b");
    answers[1]!({ kind: "done" });
    await second;
    expect(pending()).toBe(null);
  });

  it("does not send a second request of a key still in flight", async () => {
    const { made, answers } = runner();
    const first = made.act("send", { kind: "refresh" });
    expect(await made.act("send", { kind: "refresh" })).toBe(null);
    expect(answers).toHaveLength(1);
    answers[0]!({ kind: "done" });
    expect(await first).toEqual({ kind: "done" });
  });

  it("turns a rejection into the problem's text and never throws", async () => {
    const { made, answers, error } = runner();
    const acting = made.act("a", { kind: "refresh" });
    answers[0]!(new Error("rejected"));
    expect(await acting).toBe(null);
    expect(error()).toBe("This party is full.");
  });

  it.each([null, "done", {}, { kind: 3 }])("takes %j for an unconfirmed answer", async (reply) => {
    expect(await attemptSocial(async () => reply as never, { kind: "refresh" })).toEqual({
      ok: false,
      problem: "invalid_response",
    });
  });
});
