import { describe, expect, it } from "vitest";
import { NativeError } from "../../src/client/native-error";
import type { AssistantReply, Json } from "../../src/native/generated-records";
import type { Game } from "../../src/native/store-records";
import { fallbackOf, mapProblem, retryableFallback } from "../../src/views/assistant/assistant-problems";
import { action, event } from "../../src/views/assistant/assistant-reader";
import { quickMatches, quickWords } from "../../src/views/assistant/assistant-search";
import { ideaTitle } from "../../src/views/assistant/assistant-text";
import { turnContext } from "../../src/views/assistant/assistant-shell";
import {
  type AssistantMessage,
  eventChange,
  finishedChange,
  newAnswer,
} from "../../src/views/assistant/assistant-messages";
import { AssistantStore } from "../../src/views/assistant/assistant-store";
import { statusOf } from "../../src/views/assistant/assistant-session";
import { routeTo, type PageName, type RouteParams } from "../../src/shell/route";

const game = (id: string, title: string, tags: string[]): Game =>
  ({ id, title, subtitle: "", tags, platforms: [] }) as unknown as Game;
/** The assistant's status for a player who may ask. */
const READY = (playerId: string): AssistantReply => ({
  kind: "status",
  playerId,
  available: true,
  unavailableReason: null,
  consentVersion: "v1",
  consented: true,
});
const CORPUS = [
  game("g1", "Lantern Keeper", ["puzzle"]),
  game("g2", "Orbit Drift", ["racing"]),
  game("g3", "Tide Tiles", ["puzzle", "cosy"]),
];

describe("the assistant's rules", () => {
  it("maps each problem to its error, fallback and retry", () => {
    const table: [string, string, string | null, string, boolean][] = [
      ["daily_cap", "assistant_unavailable", "daily_cap", "daily_limit", false],
      ["environment_budget", "assistant_unavailable", "environment_budget", "resting", false],
      ["assistant_unavailable", "assistant_unavailable", "provider", "resting", true],
      ["sign_in_required", "not_signed_in", null, "signed_out", false],
      ["social_restricted", "social_restricted", null, "social_restricted", false],
      ["consent_required", "consent_required", null, "resting", true],
      ["invalid_response", "unavailable", null, "resting", true],
      ["rate_limited", "rate_limited", null, "resting", false],
    ];
    for (const [code, mapped, reason, fallback, retry] of table) {
      const error = mapProblem(code);
      expect([error.code, error.reason, fallbackOf(error), retryableFallback(error)], code).toEqual([
        mapped,
        reason,
        fallback,
        retry,
      ]);
      // A call's rejection reaches the store as the client's native error holding the code.
      const rejected = new NativeError({
        command: "desktop_assistant_turn",
        code,
        message: "",
        reason: "",
        unexpected: false,
      });
      expect(mapProblem(rejected), code).toEqual(error);
    }
  });

  it("keeps only the actions it knows, with their own members and a page path", () => {
    const base = { type: "open_game", label: "Open", href: "/games/g1", gameId: "g1" };
    expect(action(base)).toEqual({ type: "open_game", label: "Open", gameId: "g1" });
    expect(action({ ...base, extra: 1 })).toBeNull();
    expect(action({ ...base, href: "//elsewhere" })).toBeNull();
    expect(action({ type: "navigate", label: "Go", href: "/x", route: "moon" })).toBeNull();
    expect(action({ type: "navigate", label: "Go", href: "/x", route: "search", params: { q: "puzzles" } })).toEqual({
      type: "navigate",
      label: "Go",
      route: "search",
      params: { q: "puzzles" },
    });
    expect(event({ type: "action", index: 3, action: base })).toBeNull();
    expect(event({ type: "tool", id: "t", name: "list_friends", status: "running", label: "" })).toEqual({
      type: "tool",
      tool: { id: "t", name: "list_friends", status: "running", label: "Looking at your friends" },
    });
  });

  it("searches the catalogue by the question's words and titles an idea", () => {
    expect(quickWords("find me a game")).toEqual([]);
    expect(quickMatches("cosy puzzles", CORPUS).map((g) => g.id)).toEqual(["g3", "g1"]);
    // Equal words: the palette's title match decides (the start of a title beats a later word).
    expect(
      quickMatches("orbit", [game("d", "Drift Orbit", []), game("o", "Orbit Drift", [])]).map((g) => g.id),
    ).toEqual(["o", "d"]);
    expect(ideaTitle("ab")).toBe("A game: Ab");
  });

  it("builds an answer from its streamed events, then from its finished turn", () => {
    const open = { type: "open_game" as const, label: "Open", gameId: "g1" };
    const picks = [{ kind: "games" as const, items: [{ game: CORPUS[0]!, why: "" }] }];
    const events: Parameters<typeof eventChange>[1][] = [
      { type: "start", turnId: "qat_1" },
      { type: "text", text: "Try " },
      { type: "tool", tool: { id: "t", name: "search", status: "running", label: "Searching" } },
      { type: "text", text: "this." },
      { type: "action", index: 1, action: open },
    ];
    let answer: AssistantMessage = { ...newAnswer("m2", "q", "k"), quick: [CORPUS[2]!] };
    for (const streamed of events) answer = { ...answer, ...eventChange(answer, streamed) };
    expect([answer.turnId, answer.state, answer.text, answer.tools[0]?.status, answer.actions]).toEqual([
      "qat_1",
      "streaming",
      "Try this.",
      "running",
      [null, open],
    ]);
    const turn = {
      threadId: "qth_1",
      turnId: "qat_1",
      message: "q",
      reply: { text: "Try this.", outcome: "answered" as const, blocks: picks, actions: [null, null] },
    };
    const finished = { ...answer, ...finishedChange(answer, turn) };
    // The turn's picks take the quick row's place; the streamed action stays where the turn left a gap.
    expect([finished.state, finished.tools[0]?.status, finished.actions, finished.quick]).toEqual([
      "answered",
      "done",
      [null, open],
      [],
    ]);
  });
});

describe("the assistant store", () => {
  it("answers a signed-out question from the quick search alone", async () => {
    let turns = 0;
    const store = new AssistantStore(
      {
        assistant: async (player) => READY(player),
        assistantTurn: async () => (turns++, null),
        stopAssistant: async () => null,
        corpus: async () => CORPUS,
      },
      { perform: () => {}, context: () => ({ path: "/" }) },
    );
    await store.send("a racing game");
    const reply = store.state.get().messages[1] as AssistantMessage;
    expect([reply.state, reply.fallback, reply.quick?.map((g) => g.id)]).toEqual(["fallback", "signed_out", ["g2"]]);
    expect(turns).toBe(0);
  });

  it.each([
    // [why, the daemon's answer to the status read, the change to the panel]
    ["the assistant is there", async () => READY("player-1"), { status: "ready", consentVersion: "v1" }],
    [
      "it is resting",
      async () => ({ ...READY("player-1"), available: false }),
      { status: "unavailable", consentVersion: "v1" },
    ],
    ["an answer for another player is not taken", async () => READY("player-2"), { status: "unavailable" }],
    ["the player is too young", () => Promise.reject("age_restricted"), { status: "ready", restricted: "age" }],
    ["social is off", () => Promise.reject("social_restricted"), { status: "ready", restricted: "social" }],
    ["the daemon is unreachable", () => Promise.reject("unavailable"), { status: "unavailable" }],
  ] as const)("reads the status as a change to the panel when %s", async (_why, answer, change) => {
    expect(await statusOf(answer, "player-1")).toEqual(change);
  });

  it("moves into the palette's dialog while it is open, loads its status then, and keeps the place across a player switch", async () => {
    const asked: unknown[] = [];
    const store = new AssistantStore(
      {
        assistant: async (player, action) => (asked.push(action), READY(player)),
        assistantTurn: async () => null,
        stopAssistant: async () => null,
        corpus: async () => CORPUS,
      },
      { perform: () => {}, context: () => ({ path: "/" }) },
    );
    await store.setPlayer("player-1");
    const dialog = {} as Element;
    store.paletteOpened(dialog, () => {});
    await store.loadStatus();
    expect([store.state.get().paletteOpen, store.state.get().host, store.state.get().status, asked]).toEqual([
      true,
      dialog,
      "ready",
      [{ kind: "status" }],
    ]);
    await store.setPlayer("player-2");
    expect(store.state.get().host).toBe(dialog);
    store.paletteClosed();
    expect([store.state.get().paletteOpen, store.state.get().host]).toEqual([false, null]);
  });

  it("describes the page a question is asked from", () => {
    const table: [PageName, RouteParams, { path: string; gameId?: string; ideaId?: string }][] = [
      ["ideas", { game: "idea_01" }, { path: "/ideas/idea_01", ideaId: "idea_01" }],
      ["ideas", { game: "idea-2" }, { path: "/ideas/idea-2" }],
      ["ideas", { filter: "new" }, { path: "/ideas" }],
      ["ideas", { filter: "post" }, { path: "/ideas" }],
      ["discover", { game: "game_lantern" }, { path: "/games/game_lantern", gameId: "game_lantern" }],
      ["shop", { game: "game-lantern", filter: "item-1" }, { path: "/games/game-lantern/shop" }],
      ["inbox", {}, { path: "/inbox" }],
    ];
    for (const [page, params, context] of table)
      expect([page, params, turnContext(routeTo(page, params))]).toEqual([page, params, context]);
  });

  it("runs by itself what stays in the app, never a website page or a control without effect", async () => {
    const post = { type: "open_post_idea", label: "Post", href: "/i", draft: { title: "A lighthouse", tags: [] } };
    const invite = {
      type: "open_invite",
      label: "Invite",
      href: "/p",
      gameId: null,
      friends: [{ playerId: "p-bo", displayName: "Bo" }],
    };
    const build = { type: "navigate", label: "Build", href: "/b", route: "build", params: {} };
    const inventory = { type: "navigate", label: "Inventory", href: "/v", route: "inventory", params: {} };
    const sounds = { type: "set_experience", label: "Sounds", href: "/s", setting: "sounds", value: "off" };
    const home = { type: "navigate", label: "Home", href: "/h", route: "home", params: {} };
    const table: [string, Json[], string[]][] = [
      ["a draft and an invitation", [post, invite], ["Post", "Invite"]],
      ["website pages", [build, inventory], []],
      ["the sounds setting", [sounds, home], ["Home"]],
    ];
    for (const [name, actions, run] of table) {
      const performed: string[] = [];
      const store = new AssistantStore(
        {
          assistant: async (player) => READY(player),
          assistantTurn: async (_player, _turn, onEvent) => {
            const turn = {
              threadId: "qth_0000000000000000000000000A",
              turnId: "qat_0000000000000000000000000B",
              message: "q",
              createdAt: "2026-01-01T00:00:00Z",
              reply: { text: "ok", outcome: "answered" as const, blocks: [], actions },
            };
            onEvent({ type: "done", turn });
            return null;
          },
          stopAssistant: async () => null,
          corpus: async () => CORPUS,
        },
        { perform: (done) => void performed.push(done.label), context: () => ({ path: "/" }) },
      );
      await store.setPlayer("player-1");
      store.expand();
      await store.loadStatus();
      await store.send("q");
      expect([name, performed]).toEqual([name, run]);
    }
  });
});
