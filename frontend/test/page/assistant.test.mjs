import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, PLAYER, statusFixture, servePages } from "./harness.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);
const THREAD = "qth_0000000000000000000000000A";
const TURN = "qat_0000000000000000000000000B";
const GAME = { id: "game-001", title: "Lantern Circuit", subtitle: "A cosy puzzle", tags: ["puzzle"], platforms: ["linux"] };

// The daemon's answers for one test: the status, and each turn's events pushed on its channel in
// order, a moment apart; `hold` leaves the turn running until it is stopped.
async function scriptAssistant(page, { available = true, events = [], hold = false } = {}) {
  await page.evaluate(
    ({ player, available, events, hold }) => {
      const fake = window.__fake;
      fake.script("desktop_assistant", (args) =>
        args.action.kind === "status"
          ? { kind: "status", playerId: player, available, unavailableReason: null, consentVersion: "v1", consented: true }
          : { kind: "cleared", playerId: player },
      );
      window.__stopped = null;
      fake.script("desktop_assistant_stop", (args) => {
        window.__stopped?.(args.key);
        return null;
      });
      fake.script("desktop_assistant_turn", async (args, native) => {
        const channel = Number(String(args.onEvent).split(":")[1]);
        for (const event of events) {
          await new Promise((done) => setTimeout(done, 30));
          native.send(channel, event);
        }
        if (hold) {
          await new Promise((done) => (window.__stopped = done));
          throw "unavailable";
        }
        return null;
      });
    },
    { player: PLAYER.userId, available, events, hold },
  );
}

const doneEvent = (text, blocks = []) => ({
  type: "done",
  turn: { threadId: THREAD, turnId: TURN, message: "cosy puzzle", createdAt: "now", reply: { text, outcome: "answered", blocks, actions: [] } },
});

async function openDock(pages, options) {
  const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, { connect: CONNECTED });
  await scriptAssistant(opened.page, options);
  await opened.page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).click();
  await opened.page.getByRole("menuitem", { name: "Ask Orlume" }).click();
  await opened.page.getByRole("dialog", { name: "Ask Orlume" }).waitFor();
  return opened;
}

async function ask(page, text) {
  const box = page.getByRole("textbox", { name: "Ask Orlume" });
  await box.fill(text);
  await box.press("Enter");
}

const turnCalls = (page) => page.evaluate(() => window.__fake.calls.filter((call) => call.command === "desktop_assistant_turn").map((call) => call.args));

describe("Ask Orlume", () => {
  const pages = servePages();

  it("assembles the streamed text in order, shows the steps and the game cards, and opens a game", async () => {
    const blocks = [{ kind: "games", items: [{ game: GAME, why: "Calm puzzles" }] }];
    const { page, problems } = await openDock(pages, {
      events: [
        { type: "start", threadId: THREAD, turnId: TURN, replay: false },
        { type: "tool", id: "t1", name: "search_games", status: "running", label: "" },
        { type: "text", text: "Here are " },
        { type: "text", text: "two " },
        { type: "text", text: "games." },
        { type: "blocks", blocks },
        doneEvent("Here are two games.", blocks),
      ],
    });
    await ask(page, "cosy puzzle");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("Here are two games.").waitFor();
    assert.equal(await dock.getByRole("list", { name: "Steps" }).innerText(), "Searching games");
    const [request] = await turnCalls(page);
    assert.equal(request.turn.message, "cosy puzzle");
    assert.equal(request.turn.consentVersion, "v1");
    assert.deepEqual(request.turn.context, { path: "/" });
    assert.match(request.turn.key, /^[0-9a-f-]{36}$/);
    await dock.getByRole("list", { name: "Games for you" }).getByRole("button", { name: "View Lantern Circuit" }).click();
    await page.waitForFunction(() => document.querySelector("main")?.dataset.game === "game-001");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("stops a running turn with its key, and a retry sends the same key again", async () => {
    const { page, problems } = await openDock(pages, {
      events: [{ type: "start", threadId: THREAD, turnId: TURN, replay: false }, { type: "text", text: "Thinking about it" }],
      hold: true,
    });
    await ask(page, "cosy puzzle");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("Thinking about it").waitFor();
    await dock.getByRole("button", { name: "Stop" }).click();
    await dock.getByText("Stopped.").waitFor();
    const stops = await page.evaluate(() => window.__fake.calls.filter((call) => call.command === "desktop_assistant_stop").map((call) => call.args.key));
    const [first] = await turnCalls(page);
    assert.deepEqual(stops, [first.turn.key]);
    await scriptAssistant(page, { events: [{ type: "start", threadId: THREAD, turnId: TURN, replay: false }, doneEvent("Found it.")] });
    await dock.getByRole("button", { name: "Try again" }).click();
    await dock.getByText("Found it.").waitFor();
    const calls = await turnCalls(page);
    assert.equal(calls.length, 2);
    assert.equal(calls[1].turn.key, first.turn.key);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("answers from the local quick search when the assistant cannot", async () => {
    const { page, problems } = await openDock(pages, { available: false });
    await ask(page, "lantern");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("AI is resting; here’s what search found.").waitFor();
    await dock.getByText("Quick matches").waitFor();
    await dock.getByRole("button", { name: /Lantern Keeper/ }).waitFor();
    assert.deepEqual(await turnCalls(page), []);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("drops a malformed block and keeps the panel working", async () => {
    const { page, problems } = await openDock(pages, {
      events: [
        { type: "start", threadId: THREAD, turnId: TURN, replay: false },
        { type: "blocks", blocks: [{ kind: "games", items: [{ game: { id: 7 }, why: "bad" }] }, { kind: "create" }] },
        { type: "text", text: "Still here." },
        { type: "action", index: 0, action: { type: "open_game", label: "Go", href: "//elsewhere", gameId: "game-001" } },
        doneEvent("Still here.", [{ kind: "games", items: [{ game: { title: "no id" }, why: "bad" }] }]),
      ],
    });
    await ask(page, "cosy puzzle");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("Still here.").waitFor();
    assert.equal(await dock.getByRole("list", { name: "Games for you" }).count(), 0);
    assert.equal(await dock.getByRole("button", { name: "Go" }).count(), 0);
    assert.equal(await page.locator("main").getAttribute("data-game"), null);
    await ask(page, "another");
    assert.equal((await turnCalls(page)).length, 2);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows a refused answer's text alone, and hands a suggested idea to the Idea Board", async () => {
    const post = { type: "open_post_idea", label: "Post it", href: "/ideas/new", draft: { title: "Lighthouse keeper sim", pitch: "Keep the light on.", tags: ["cosy", "Bad Tag"] } };
    const refused = doneEvent("I can’t help with that.", [{ kind: "games", items: [{ game: GAME, why: "x" }] }]);
    refused.turn.reply.outcome = "refused";
    refused.turn.reply.actions = [post];
    const { page, problems } = await openDock(pages, { events: [{ type: "start", threadId: THREAD, turnId: TURN, replay: false }, refused] });
    await ask(page, "cheat codes");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("I can’t help with that.").waitFor();
    assert.equal(await dock.getByRole("list", { name: "Games for you" }).count(), 0);
    assert.equal(await dock.getByText("Idea Board", { exact: true }).count(), 0);
    const answered = doneEvent("Nothing fits; make it.", [{ kind: "create", prompt: "a lighthouse game" }]);
    answered.turn.reply.actions = [post];
    await scriptAssistant(page, { events: [{ type: "start", threadId: THREAD, turnId: TURN, replay: false }, answered] });
    await ask(page, "a lighthouse game");
    await dock.getByText("Nothing fits; make it.").waitFor();
    await dock.getByText("Lighthouse keeper sim").waitFor();
    await dock.getByRole("button", { name: "Create it in Orlume Engine" }).waitFor();
    await dock.getByRole("button", { name: "Post it to the Idea Board" }).click();
    await page.waitForFunction(() => document.querySelector("main")?.dataset.page === "ideas");
    const draft = await page.evaluate(() => JSON.parse(sessionStorage.getItem("orlume-desktop-idea-draft")));
    assert.deepEqual(draft, { title: "Lighthouse keeper sim", body: "Keep the light on.", tags: ["cosy"] });
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  for (const [width, height] of [
    [1180, 800],
    [760, 560],
  ]) {
    it(`fits the dock to a ${width}x${height} window`, async () => {
      const { page } = await openDock(pages, {});
      await page.setViewportSize({ width, height });
      const dock = await page.getByRole("dialog", { name: "Ask Orlume" }).boundingBox();
      const header = await page.evaluate(() => {
        const probe = document.body.appendChild(Object.assign(document.createElement("div"), { style: "height: var(--header-height)" }));
        const measured = probe.getBoundingClientRect().height;
        probe.remove();
        return measured;
      });
      assert.ok(header > 0);
      const rem = 16;
      assert.equal(Math.round(dock.width), Math.min(22.5 * rem, width - 2 * rem));
      assert.equal(Math.round(dock.height), Math.round(Math.min(34 * rem, height - header - 2.5 * rem)));
      assert.equal(Math.round(width - dock.x - dock.width), 1.25 * rem);
      assert.equal(Math.round(height - dock.y - dock.height), 1.25 * rem);
      await page.close();
    });
  }
});
