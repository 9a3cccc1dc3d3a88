import { describe, expect, it } from "vitest";
import { withResponseCache, withStoreEvents } from "../../src/client/layers";
import { NativeError } from "../../src/client/native-error";
import type { Target } from "../../src/native/records";
import { OPERATION_TEXTS } from "../../src/client/texts";
import { account, connect, connected, item, library, makeClient, settle } from "./support";

const GENERIC = "Something went wrong. Please try again.";

/** Most operations are written ahead of their native commands: their tests use a fake that holds those too. */
const ahead = () => makeClient({ withCommandsNotYetBuilt: true });

async function signedIn(target: Target | null = "windows-amd64") {
  const made = ahead();
  await connect(made.client, made.native, [connected(account(2), library(1, [item({ gameId: "g" })], { target }))]);
  return made;
}

describe("unexpected failures are reported once per command and code", () => {
  it("maps a reader's message to the generic text and reports it once", async () => {
    const { client, native, reports } = ahead();
    native.reject("desktop_artwork", "missing field `items`");
    for (let i = 0; i < 3; i++) {
      const error = await client.artwork("a.png").catch((e: unknown) => e);
      expect(error).toBeInstanceOf(NativeError);
      expect((error as NativeError).message).toBe(GENERIC);
    }
    expect(reports.map((r) => [r.command, r.code, r.reason])).toEqual([
      ["desktop_artwork", null, "missing field `items`"],
    ]);
  });
  it("reports the same fault again for another command or another code", async () => {
    const { client, native, reports } = ahead();
    native.reject("desktop_artwork", "internal").reject("desktop_game_link", "internal");
    await client.artwork("a").catch(() => undefined);
    await client.gameLink("g").catch(() => undefined);
    native.reject("desktop_artwork", "internal_error");
    await client.artwork("a").catch(() => undefined);
    expect(reports.map((r) => `${r.command}/${r.code}`)).toEqual([
      "desktop_artwork/internal",
      "desktop_game_link/internal",
      "desktop_artwork/internal_error",
    ]);
  });
  it("does not report a sentence or a known code", async () => {
    const { client, native, reports } = ahead();
    native.rejectOnce("desktop_artwork", "Artwork unavailable").rejectOnce("desktop_artwork", "busy");
    await client.artwork("a").catch(() => undefined);
    await client.artwork("a").catch(() => undefined);
    expect(reports).toEqual([]);
  });
  it("reports the program's refusal of a command it does not hold, once per command", async () => {
    const { client, native, reports } = makeClient({ withoutCommands: ["desktop_private_close"] });
    await expect(client.privateClose(1)).rejects.toThrow(GENERIC);
    await expect(client.privateClose(2)).rejects.toThrow(GENERIC);
    expect(native.calls.map((call) => call.refusal)).toEqual([
      "Command desktop_private_close not found",
      "Command desktop_private_close not found",
    ]);
    expect(reports.map((r) => [r.command, r.code, r.reason])).toEqual([
      ["desktop_private_close", "command_refused", "Command desktop_private_close not found"],
    ]);
    expect(() => native.reply("desktop_private_close", null)).toThrow(
      'The program does not hold desktop_private_close; it answers "Command desktop_private_close not found".',
    );
  });
  it("never reports a failing crash report", async () => {
    const { client, native, reports } = makeClient();
    native.reject("desktop_report_error", "internal");
    await expect(client.reportError("{}")).rejects.toBe("internal");
    expect(reports).toEqual([]);
  });
});

describe("operations with fixed failure texts", () => {
  it.each([
    ["a sentence", "Catalogue offline for now", false],
    ["a code", "unavailable", false],
    ["a fault", "missing field `items`", true],
  ])("a catalogue failure with %s shows the catalogue text", async (_why, rejection, reported) => {
    const { client, native, reports } = ahead();
    native.reject("desktop_catalog", rejection);
    await expect(client.catalog()).rejects.toThrow("Could not load Orlume's games. Try again.");
    expect(reports.length).toBe(reported ? 1 : 0);
  });
  it.each([
    ["signIn", "desktop_sign_in", OPERATION_TEXTS.signIn],
    ["signOut", "desktop_sign_out", OPERATION_TEXTS.signOut],
    ["signOutEverywhere", "desktop_sign_out_everywhere", OPERATION_TEXTS.signOutEverywhere],
    ["cancelSignIn", "desktop_cancel_sign_in", OPERATION_TEXTS.cancelSignIn],
  ] as const)("%s fails with its own text", async (operation, command, text) => {
    const { client, native } = ahead();
    native.reject(command, "The account change could not finish. Please try again.");
    const run = operation === "signIn" ? client.signIn("google") : client[operation]();
    await expect(run).rejects.toThrow(text);
  });
  it("password operations fail with a sign-in code", async () => {
    const { client, native } = ahead();
    native.reject("desktop_password_sign_in", "invalid_credentials").reject("desktop_sign_up", "Strange failure here");
    await expect(client.signInWithPassword("a@b.c", "pw")).rejects.toMatchObject({
      name: "SignInError",
      problem: "invalid_credentials",
    });
    await expect(client.signUp("a@b.c", "pw")).rejects.toMatchObject({ name: "SignInError", problem: "unavailable" });
  });
  it("web-game failures have their own table", async () => {
    const { client, native } = ahead();
    native.rejectOnce("desktop_play_web_game", "not_found").rejectOnce("desktop_play_web_game", "busy");
    await expect(client.playWebGame("p", "g")).rejects.toThrow("This game has no web version available to play here.");
    await expect(client.playWebGame("p", "g")).rejects.toThrow("Could not open the game. Try again.");
  });
});

describe("game actions", () => {
  it("refuses to play without the play capability and invokes nothing", async () => {
    const { client, native } = await signedIn("macos-amd64");
    await expect(client.gameAction("g", "play")).rejects.toThrow(OPERATION_TEXTS.noLaunching);
    expect(native.callsOf("desktop_download")).toEqual([]);
  });
  it("installs with the detail's title, else the library title, else the game id", async () => {
    const { client, native } = await signedIn();
    await client.gameAction("x", "install", { title: "Given", artwork: "a.png" });
    await client.gameAction("g", "install");
    await client.gameAction("unknown", "install");
    expect(native.callsOf("desktop_install").map((c) => c.args)).toEqual([
      { gameId: "x", title: "Given", artwork: "a.png" },
      { gameId: "g", title: "g", artwork: null },
      { gameId: "unknown", title: "unknown", artwork: null },
    ]);
  });
  it("shows the acquisition text of a failure and keeps its code", async () => {
    const { client, native } = await signedIn();
    native.reject("desktop_download", "not_owned");
    const error = (await client.gameAction("g", "play").catch((e: unknown) => e)) as NativeError;
    expect([error.message, String(error)]).toEqual(["Buy this game to play it.", "not_owned"]);
  });
});

describe("account guards drop replies for another connection or account", () => {
  it("refuses before invoking when signed out", async () => {
    const { client, native } = makeClient();
    await connect(client, native, [connected(account(1, null), library(1, []))]);
    await expect(client.savedGames("player-ada")).rejects.toBe("sign_in_required");
    expect(native.callsOf("desktop_saved_games")).toEqual([]);
  });
  it("discards a game-page reply after the player signed out and in again", async () => {
    const { client, native } = await signedIn();
    const held = native.hold("desktop_game_page");
    const page = client.gamePage("player-ada", "g", { kind: "read" });
    (await held).resolve({ playerId: "player-ada", gameId: "g", saved: false, liked: false, likes: 0 });
    native.status({ state: "account", account: account(5) });
    await expect(page).rejects.toBe("sign_in_required");
  });
  it("discards a reply that echoes another player", async () => {
    const { client, native } = await signedIn();
    native.reply("desktop_settings", {
      kind: "preferences",
      playerId: "player-bob",
      language: "en",
      contentRegion: "US",
      version: 1,
    });
    await expect(client.settings("player-ada", { kind: "preferences" })).rejects.toBe("sign_in_required");
  });
  it("discards a reply for an older connection", async () => {
    const { client, native } = await signedIn();
    const held = native.hold("desktop_social");
    const social = client.social("player-ada", { kind: "refresh" });
    const answer = await held;
    await connect(client, native, [connected(account(2), library(1, []))]);
    answer.resolve({ kind: "done" });
    await expect(social).rejects.toBe("sign_in_required");
  });
  it("passes assistant events only while the account holds", async () => {
    const { client, native } = await signedIn();
    const events: unknown[] = [];
    const held = native.hold("desktop_assistant_turn");
    const turn = client.assistantTurn(
      "player-ada",
      { message: "hi", consentVersion: "v1", context: {}, key: "k1" },
      (event) => events.push(event),
    );
    const answer = await held;
    const channel = Number(String(answer.args.onEvent).replace("__CHANNEL__:", ""));
    native.send(channel, { kind: "delta", text: "a" });
    native.status({ state: "account", account: account(3) });
    native.send(channel, { kind: "delta", text: "b" });
    answer.resolve(null);
    await expect(turn).rejects.toBe("sign_in_required");
    expect(events).toEqual([{ kind: "delta", text: "a" }]);
  });
  it("offers a game-checkout reply to the baseline", async () => {
    const { client, native } = await signedIn();
    native.reply("desktop_game_checkout", { revision: 7, prompt: null });
    await client.gameCheckout("player-ada", { kind: "check", promptId: "p" });
    expect(client.session.snapshot.gameCheckout).toEqual({ revision: 7, prompt: null });
  });
  it("reads purchase pages and refuses a reply of another kind as unreadable", async () => {
    const { client, native, reports } = await signedIn();
    native.replyOnce("desktop_purchases", { kind: "page", playerId: "player-ada", receipts: [], nextCursor: null });
    await expect(client.purchases("player-ada", null)).resolves.toEqual({
      playerId: "player-ada",
      receipts: [],
      nextCursor: null,
    });
    expect(native.callsOf("desktop_purchases")[0]?.args).toEqual({
      playerId: "player-ada",
      action: { kind: "page", cursor: null },
    });
    native.replyOnce("desktop_purchases", { kind: "refund", playerId: "player-ada", commandId: "c", refunds: [] });
    await expect(client.purchases("player-ada", null)).rejects.toMatchObject({ code: "invalid_response" });
    expect(reports.map((r) => r.code)).toEqual(["invalid_response"]);
  });
});

describe("event subscriptions", () => {
  it("acknowledges a quit request without waiting, then calls back", async () => {
    const { client, native } = makeClient();
    let asked = 0;
    await client.onQuitRequested(() => asked++);
    native.emit("desktop-quit-requested");
    expect([asked, native.callsOf("desktop_quit_shown").length]).toEqual([1, 1]);
  });
  it("takes a pending link at once and on every link event", async () => {
    const { client, native } = makeClient();
    native.pendingLink = { kind: "page", page: "library" };
    const links: unknown[] = [];
    const unlisten = await client.onLink((link) => links.push(link));
    native.pendingLink = { kind: "game", game: "sky" };
    native.emit("desktop-link");
    await settle();
    native.emit("desktop-link");
    await settle();
    unlisten();
    expect(links).toEqual([
      { kind: "page", page: "library" },
      { kind: "game", game: "sky" },
    ]);
  });
  it("stops listening for links when the first take fails", async () => {
    const { client, native } = makeClient();
    native.rejectOnce("desktop_take_link", "busy");
    const links: unknown[] = [];
    await expect(client.onLink((link) => links.push(link))).rejects.toMatchObject({ code: "busy" });
    native.pendingLink = { kind: "page", page: "home" };
    native.emit("desktop-link");
    await settle();
    expect(links).toEqual([]);
  });
  it("lets a checkout event that arrives during the read win over the read", async () => {
    const { client, native } = ahead();
    const held = native.hold("desktop_checkout_state");
    const views: unknown[] = [];
    const subscribed = client.onCheckoutChanged((view) => views.push(view));
    const read = await held;
    native.emit("desktop-checkout", {
      id: 2,
      playerId: "p",
      accountRevision: 1,
      orderId: "spo_1",
      browserRequired: false,
    });
    read.resolve({ id: 1, playerId: "p", accountRevision: 1, orderId: "spo_0", browserRequired: false });
    await subscribed;
    expect(views).toEqual([{ id: 2, playerId: "p", accountRevision: 1, orderId: "spo_1", browserRequired: false }]);
  });
  it("passes the current update offer only when no event came first", async () => {
    const { client, native } = makeClient();
    native.reply("desktop_update", {
      version: "2.0.0",
      highlights: [],
      required: false,
      phase: "downloading",
      received: 0,
      total: null,
    });
    const offers: unknown[] = [];
    await client.onAppUpdate((offer) => offers.push(offer));
    native.emit("desktop-update", null);
    expect(offers).toEqual([expect.objectContaining({ version: "2.0.0" }), null]);
    expect(native.callsOf("desktop_update")[0]?.args).toEqual({ action: "status" });
  });
  it("names the channel from the application identifier", async () => {
    const { client, native } = makeClient();
    expect((await client.about()).channel).toBe("production");
    native.appIdentifier = "games.orlume.desktop.staging";
    expect(await client.about()).toEqual({ name: "Orlume Games", version: "1.0.0", channel: "staging" });
    native.appIdentifier = new Error("no identifier");
    expect((await client.about()).channel).toBe("production");
  });
});

describe("argument keys", () => {
  it.each([
    [
      "catalog without cursor or shelf",
      (c: ReturnType<typeof makeClient>["client"]) => c.catalog(),
      "desktop_catalog",
      {},
    ],
    [
      "catalog with both",
      (c: ReturnType<typeof makeClient>["client"]) => c.catalog("n2", "discounted"),
      "desktop_catalog",
      { cursor: "n2", shelf: "discounted" },
    ],
    [
      "theme following the system",
      (c: ReturnType<typeof makeClient>["client"]) => c.setTheme("system", "#fff"),
      "desktop_set_theme",
      { theme: null, background: "#fff" },
    ],
    [
      "analytics without properties",
      async (c: ReturnType<typeof makeClient>["client"]) => c.analytics("opened"),
      "desktop_analytics",
      { event: "opened", properties: {} },
    ],
    [
      "store items without a game",
      (c: ReturnType<typeof makeClient>["client"]) => c.storeItems(null, null, "player-ada"),
      "desktop_store_items",
      { cursor: null, game: null, playerId: null },
    ],
    [
      "game detail for a signed-in match",
      (c: ReturnType<typeof makeClient>["client"]) => c.gameDetail("sky", "player-ada"),
      "desktop_game_detail",
      { game: "sky", playerId: "player-ada" },
    ],
    [
      "game detail for another player",
      (c: ReturnType<typeof makeClient>["client"]) => c.gameDetail("sky", "player-bob"),
      "desktop_game_detail",
      { game: "sky", playerId: null },
    ],
  ] as const)("%s", async (_why, run, command, args) => {
    const { client, native } = await signedIn();
    await run(client);
    expect(native.callsOf(command).at(-1)?.args).toEqual(args);
  });
});

describe("the response cache and store-event layers", () => {
  function layered(now: { t: number }) {
    const made = ahead();
    const events: string[] = [];
    const decorated = withResponseCache(
      withStoreEvents(made.client, { record: (action, game) => events.push(`${action}:${game}`) }),
    );
    return { ...made, decorated, events };
  }
  it("answers a second catalogue read within a minute without invoking", async () => {
    const { decorated, native } = layered({ t: 0 });
    native.reply("desktop_catalog", { items: [], nextCursor: null });
    await decorated.catalog(null, "discounted");
    await decorated.catalog(null, "discounted");
    await decorated.catalog(null, "under_ten");
    expect(native.callsOf("desktop_catalog").length).toBe(2);
    expect(decorated.cache.peek("catalog:discounted:")).toEqual({ items: [], nextCursor: null });
  });
  it("reads the front page again after a game action, successful or not", async () => {
    const { decorated, native, client } = layered({ t: 0 });
    await connect(client, native, [connected(account(2), library(1, []))]);
    native.reject("desktop_download", "busy");
    await decorated.frontPage("player-ada");
    await decorated.gameAction("g", "update").catch(() => undefined);
    await decorated.frontPage("player-ada");
    expect(native.callsOf("desktop_front_page").length).toBe(2);
  });
  it("records play before and download after the command", async () => {
    const { decorated, native, client, events } = layered({ t: 0 });
    await connect(client, native, [connected(account(2), library(1, []))]);
    for (const command of ["desktop_download", "desktop_install"] as const) {
      native.script(command, () => {
        events.push(`invoked ${command}`);
        return null;
      });
    }
    await decorated.gameAction("g", "play");
    await decorated.gameAction("g", "install");
    await decorated.gamePage("player-ada", "g", { kind: "save", saved: true }).catch(() => undefined);
    expect(events).toEqual(["play:g", "invoked desktop_download", "invoked desktop_install", "download:g"]);
  });
  it("records a save only when the game page answered", async () => {
    const { decorated, native, client, events } = layered({ t: 0 });
    await connect(client, native, [connected(account(2), library(1, []))]);
    native.reply("desktop_game_page", { playerId: "player-ada", gameId: "g", saved: true, liked: false, likes: 0 });
    await decorated.gamePage("player-ada", "g", { kind: "save", saved: true });
    expect(events).toEqual(["save:g"]);
  });
});
