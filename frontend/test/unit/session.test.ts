import { describe, expect, it } from "vitest";
import type { Connection, GameCheckoutSnapshot, Target } from "../../src/native/records";
import { CONNECT_FAILED_TEXT } from "../../src/session/session";
import { isConnecting, socialCounts, usableSocial, type PageSnapshot } from "../../src/session/snapshot";
import { declaredRecordProblems } from "./declared-records";
import { account, connect, connected, fixture, item, library, makeClient, settle, statusFixtures } from "./support";

describe("the status records the native writer produces", () => {
  const members: Record<string, string[]> = {
    connecting: ["state"],
    disconnected: ["state"],
    connected: ["state", "account", "library", "password_reset"],
    account: ["state", "account"],
    library: ["state", "library"],
    web_games: ["state", "web_games"],
    social: ["state", "social"],
    game_checkout: ["state", "checkout"],
  };
  const fixtures = statusFixtures();

  it("cover every state the page reads", () => {
    expect(Object.keys(fixtures).sort()).toEqual(Object.keys(members).sort());
  });
  it.each(Object.entries(members))("%s carries exactly the members the page reads, state first", (state, keys) => {
    expect(Object.keys(fixtures[state] ?? {})).toEqual(keys);
  });
  // Most come from the stand-in daemon's demo data: a member it renames fails here.
  it.each(Object.keys(members))(
    "%s is a Connection as records.ts declares it, down to each record's members",
    (state) => {
      expect(declaredRecordProblems(fixtures[state], "Connection", state)).toEqual([]);
    },
  );
  it("carry the record members the page reads", () => {
    const { account: acc, library: lib, password_reset } = fixture("connected");
    expect(Object.keys(acc)).toEqual(["revision", "status", "player", "problem"]);
    expect(Object.keys(acc.player ?? {})).toEqual(["userId", "name", "handle"]);
    for (const key of ["revision", "playerId", "target", "items", "updates", "preferences", "storage"])
      expect(lib).toHaveProperty(key);
    for (const libraryItem of lib.items) {
      // The writer leaves out an absent private release, crash and space record, and writes these always.
      for (const key of [
        "gameId",
        "title",
        "artwork",
        "status",
        "received",
        "total",
        "installedSize",
        "launch",
        "problem",
        "installed",
        "priority",
      ]) {
        expect(libraryItem).toHaveProperty(key);
      }
    }
    expect(password_reset).toEqual({ kind: "website", url: expect.stringMatching(/^https:\/\//) });
    expect(Object.keys(fixture("web_games").web_games)).toEqual(["playerId", "accountRevision", "games"]);
    expect(Object.keys(fixture("game_checkout").checkout)).toEqual(["revision", "prompt"]);
  });
  it("hold the web games of the connected account", () => {
    const { account: acc } = fixture("connected");
    expect(fixture("web_games").web_games).toMatchObject({
      playerId: acc.player?.userId,
      accountRevision: acc.revision,
    });
  });
});

describe("connecting", () => {
  // The fixtures are what the stand-in daemon's demo sends: Demo Player and three games, one downloading,
  // in a library without a target (the demo runs where no game can be played).
  it("publishes connecting, then the connected account and library from the first status", async () => {
    const { client, native } = makeClient();
    const seen: string[] = [];
    client.subscribe((snapshot) => seen.push(snapshot.connection));
    await connect(client, native, [
      fixture("web_games"),
      fixture("connecting"),
      fixture("connected"),
      fixture("social"),
      fixture("game_checkout"),
    ]);
    const { snapshot } = client.session;
    expect(seen[0]).toBe("connecting");
    expect(snapshot.connection).toBe("connected");
    expect(snapshot.account.player?.name).toBe("Demo Player");
    expect(snapshot.player).toBe("player-demo");
    expect(snapshot.games.map((game) => [game.id, game.state])).toEqual([
      ["game_001", "ready"],
      ["game_007", "ready"],
      ["game_010", "not_installed"],
      ["game_012", "not_installed"],
    ]);
    expect(snapshot.downloads.map((download) => [download.id, download.state])).toEqual([
      ["game_001", "complete"],
      ["game_007", "complete"],
      ["game_002", "downloading"],
    ]);
    expect(snapshot.webGames).toEqual([{ gameId: "game-sky", windowId: "web-game-1" }]);
    expect(socialCounts(snapshot)).toEqual({ friends: 1, party: 1, messages: 1, inbox: 3 });
    expect(usableSocial(snapshot)?.revision).toBe(1);
    expect(client.capabilities).toMatchObject({
      play: true,
      platform: "windows",
      intelMac: false,
      passwordReset: "website",
    });
  });

  it("sends one desktop_connect with a status channel", async () => {
    const { client, native } = makeClient();
    await connect(client, native, []);
    expect(native.callsOf("desktop_connect")).toEqual([
      { command: "desktop_connect", args: { onStatus: "__CHANNEL__:1" } },
    ]);
  });

  it("ends in disconnected with the fixed text when desktop_connect fails, whatever it said", async () => {
    for (const error of ["Orlume could not connect. Try again.", "Could not connect to your account", "internal"]) {
      const { client, native } = makeClient();
      native.reject("desktop_connect", error);
      await expect(client.reconnect()).rejects.toThrow(CONNECT_FAILED_TEXT);
      expect(client.session.snapshot.connection).toBe("disconnected");
    }
  });

  it("lets the later of two overlapping reconnects win", async () => {
    const { client, native } = makeClient();
    const first = native.hold("desktop_connect");
    const firstAttempt = client.reconnect();
    const held = await first;
    await connect(client, native, [connected(account(5), library(1, []))]);
    native.send(1, connected(account(9, "player-old"), library(1, [])));
    held.reject("Orlume could not connect. Try again.");
    await expect(firstAttempt).resolves.toBeUndefined();
    expect(client.session.snapshot.connection).toBe("connected");
    expect(client.session.snapshot.account.revision).toBe(5);
  });

  it("stores a disconnected status with the signed-out account and keeps the held records", async () => {
    const { client, native } = makeClient();
    await connect(client, native, [fixture("connected"), fixture("disconnected")]);
    const { snapshot } = client.session;
    expect(snapshot.connection).toBe("disconnected");
    expect(snapshot.account).toEqual({ revision: 0, status: "signed_out", player: null, problem: null });
    expect(snapshot.library?.revision).toBe(fixture("connected").library.revision);
    expect(snapshot.games).toEqual([]);
  });
});

describe("pushed records are adopted only when newer", () => {
  type Case = { why: string; pushes: Connection[]; expect: (snapshot: PageSnapshot) => void };
  const prompt: NonNullable<GameCheckoutSnapshot["prompt"]> = {
    id: "prompt-1",
    playerId: "player-ada",
    gameId: "game-lantern",
    gameName: "Lantern Circuit",
    gamePid: 4242,
    requestId: "request-1",
    version: 2,
    state: "awaiting_approval",
    expiresAt: "2026-12-31T23:59:59Z",
    lines: [{ name: "Lamp oil", quantity: 1, unitSparks: 15, lineSparks: 15 }],
    totalSparks: 15,
    balance: 250,
    errorCode: null,
    decided: false,
    problem: null,
  };
  const lantern = (revision: number, launch: "idle" | "running") =>
    library(revision, [item({ gameId: "game-lantern", launch })]);
  const cases: Case[] = [
    {
      why: "a library at a lower revision is dropped",
      pushes: [connected(account(2), lantern(9, "idle")), { state: "library", library: lantern(7, "running") }],
      expect: (s) => expect([s.library?.revision, s.games[0]?.state]).toEqual([9, "ready"]),
    },
    {
      why: "a library at an equal revision is dropped",
      pushes: [connected(account(2), lantern(9, "idle")), { state: "library", library: lantern(9, "running") }],
      expect: (s) => expect(s.games[0]?.state).toBe("ready"),
    },
    {
      why: "a library at a higher revision is adopted",
      pushes: [connected(account(2), lantern(9, "idle")), { state: "library", library: lantern(10, "running") }],
      expect: (s) => expect([s.library?.revision, s.games[0]?.state]).toEqual([10, "running"]),
    },
    {
      why: "a new connected replaces the library whatever its revision",
      pushes: [connected(account(2), lantern(9, "idle")), connected(account(3), lantern(1, "running"))],
      expect: (s) => expect([s.library?.revision, s.games[0]?.state, s.account.revision]).toEqual([1, "running", 3]),
    },
    {
      why: "an account at an equal revision is ignored",
      pushes: [connected(account(2), lantern(9, "idle")), { state: "account", account: account(2, null) }],
      expect: (s) => expect(s.account.status).toBe("signed_in"),
    },
    {
      why: "an account at a higher revision is adopted",
      pushes: [connected(account(2), lantern(9, "idle")), { state: "account", account: account(3, null) }],
      expect: (s) => expect([s.account.status, s.games.length, s.player]).toEqual(["signed_out", 0, null]),
    },
    {
      why: "an account while disconnected is ignored",
      pushes: [
        connected(account(2), lantern(9, "idle")),
        { state: "disconnected" },
        { state: "account", account: account(8) },
      ],
      expect: (s) => expect([s.connection, s.account.revision, s.player]).toEqual(["disconnected", 0, null]),
    },
    {
      why: "a social state at a lower revision is dropped",
      pushes: [
        fixture("connected"),
        fixture("social"),
        {
          state: "social",
          social: { ...fixture("social").social, revision: fixture("social").social.revision - 1, messagesUnread: 9 },
        },
      ],
      expect: (s) => expect(s.social?.messagesUnread).toBe(fixture("social").social.messagesUnread),
    },
    {
      why: "a game-checkout state at an equal revision is dropped",
      pushes: [
        fixture("connected"),
        fixture("game_checkout"),
        {
          state: "game_checkout",
          checkout: { revision: fixture("game_checkout").checkout.revision, prompt },
        },
      ],
      expect: (s) => expect(s.gameCheckout?.prompt).toBeNull(),
    },
    {
      why: "web-game windows of an older account revision are not shown",
      pushes: [fixture("connected"), fixture("web_games"), { state: "account", account: account(4) }],
      expect: (s) => expect(s.webGames).toEqual([]),
    },
    {
      why: "library items of another player are never shown",
      pushes: [connected(account(2), { ...lantern(9, "idle"), playerId: "player-bob" })],
      expect: (s) => expect([s.games.length, s.downloads.length, s.library?.playerId]).toEqual([0, 0, "player-bob"]),
    },
    {
      why: "an unlisted state name is stored as the connection with the signed-out account",
      pushes: [fixture("connected"), { state: "paused" } as unknown as Connection],
      expect: (s) => expect([s.connection, s.account.status]).toEqual(["paused", "signed_out"]),
    },
  ];
  it.each(cases)("$why", async ({ pushes, expect: check }) => {
    const { client, native } = makeClient();
    await connect(client, native, pushes);
    check(client.session.snapshot);
  });

  it("forgets the held records and the target at each reconnect", async () => {
    const { client, native } = makeClient();
    await connect(client, native, [connected(account(2), library(9, []))]);
    native.hold("desktop_connect");
    void client.reconnect();
    await settle();
    expect(client.capabilities.play).toBe(false);
    expect(client.capabilities.passwordReset).toBe("website");
    native.status({ state: "library", library: library(3, [item({ gameId: "g" })]) });
    expect(client.session.snapshot.library?.revision).toBe(3);
  });
});

describe("capabilities follow the library target", () => {
  it.each<[Target | null, object, string]>([
    ["macos-arm64", { play: true, platform: "macos", intelMac: false }, "ready"],
    ["windows-amd64", { play: true, platform: "windows", intelMac: false }, "ready"],
    ["macos-amd64", { play: false, platform: null, intelMac: true }, "installed"],
    [null, { play: false, platform: null, intelMac: false }, "installed"],
  ])("%s", async (target, capabilities, state) => {
    const { client, native } = makeClient();
    await connect(client, native, [connected(account(1), library(1, [item({ gameId: "g" })], { target }))]);
    expect(client.capabilities).toMatchObject(capabilities);
    expect(client.session.snapshot.games[0]?.state).toBe(state);
  });
});

describe("the lists derived from the library", () => {
  async function lists(items: Parameters<typeof library>[1], extra = {}) {
    const { client, native } = makeClient();
    await connect(client, native, [connected(account(1), library(1, items, extra))]);
    return client.session.snapshot;
  }

  it("lists a paused item that is not installed in downloads only", async () => {
    const s = await lists([item({ gameId: "g", status: "paused", installed: false })]);
    expect([s.games.length, s.downloads.map((d) => d.state)]).toEqual([0, ["paused"]]);
  });
  it("orders downloads by priority", async () => {
    const s = await lists([
      item({ gameId: "five", status: "queued", priority: 5 }),
      item({ gameId: "two", status: "queued", priority: 2 }),
    ]);
    expect(s.downloads.map((d) => d.id)).toEqual(["two", "five"]);
  });
  it("gives game states in their order of precedence", async () => {
    const s = await lists([
      item({ gameId: "starting", launch: "starting", installed: false, status: "not_installed" }),
      item({ gameId: "absent", installed: false, status: "not_installed" }),
      item({ gameId: "updating", status: "downloading", received: 3, total: 4 }),
      item({ gameId: "ready" }),
    ]);
    expect(s.games.map((g) => [g.id, g.state, g.progress])).toEqual([
      ["starting", "starting", undefined],
      ["absent", "not_installed", undefined],
      ["updating", "updating", 75],
      ["ready", "ready", undefined],
    ]);
  });
  it("keeps private versions apart", async () => {
    const s = await lists([item({ gameId: "g", privateReleaseId: "r1", status: "downloading", installed: false })]);
    expect([s.games.length, s.downloads.length]).toEqual([0, 0]);
    expect(s.privateVersions).toEqual([
      {
        gameId: "g",
        releaseId: "r1",
        title: "g",
        version: "Private version",
        installed: false,
        state: "downloading",
        launch: "idle",
        received: 0,
        total: 0,
      },
    ]);
  });
  it("writes the space, crash and acquisition texts", async () => {
    const space = { neededBytes: 1.21 * 1024 ** 3, availableBytes: 1234.56 * 1024 ** 3, disk: "Macintosh HD" };
    const s = await lists([
      item({
        gameId: "full",
        title: "Sky Hop",
        status: "failed",
        installed: false,
        problem: "not_enough_space",
        space,
      }),
      item({
        gameId: "crash",
        title: "Orbit",
        problem: "launch_failed",
        crash: { status: "exited", code: 1, signal: null, starting: true, log: null, output: "" },
      }),
      item({ gameId: "owned", status: "failed", installed: false, problem: "not_owned" }),
    ]);
    expect(s.downloads.find((d) => d.id === "full")?.error).toBe(
      "Not enough space to install Sky Hop. It needs 1.3 GB. 1,234.5 GB is free on Macintosh HD.",
    );
    expect(s.downloads.find((d) => d.id === "full")?.space).toEqual(space);
    expect(s.games.find((g) => g.id === "crash")?.problem).toBe(
      "Orbit closed unexpectedly while starting. Try playing again.",
    );
    expect(s.downloads.find((d) => d.id === "owned")?.error).toBe("Buy this game to play it.");
  });
  it("marks a required update only for on-play updates or paused updates", async () => {
    const s = await lists(
      [
        item({ gameId: "auto", updateAvailable: true, updateMode: "automatic" }),
        item({ gameId: "onplay", updateAvailable: true, updateMode: "on_play" }),
      ],
      {},
    );
    expect(s.games.map((g) => g.updateRequired)).toEqual([false, true]);
  });
  it("keeps the latest applied update only when newer than the last play", async () => {
    const updates = [
      { gameId: "g", title: "g", artwork: null, updatedAt: 50, trigger: "automatic", size: 1 },
      { gameId: "g", title: "g", artwork: null, updatedAt: 80, trigger: "automatic", size: 1 },
    ];
    const newer = await lists([item({ gameId: "g", lastPlayed: 60 })], { updates });
    const older = await lists([item({ gameId: "g", lastPlayed: 90 })], { updates });
    expect([newer.downloads[0]?.updatedAt, older.downloads[0]?.updatedAt]).toEqual([80, undefined]);
  });
});

describe("predicates", () => {
  it("counts a restoring account without a problem as connecting", async () => {
    const { client, native } = makeClient();
    await connect(client, native, [
      connected({ revision: 1, status: "restoring", player: null, problem: null }, library(1, [])),
    ]);
    expect(isConnecting(client.session.snapshot)).toBe(true);
  });
});
