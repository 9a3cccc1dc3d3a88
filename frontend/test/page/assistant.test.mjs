import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, PLAYER, statusFixture, servePages } from "./harness.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);
const THREAD = "qth_0000000000000000000000000A";
const TURN = "qat_0000000000000000000000000B";
const GAME = {
  id: "game_001",
  title: "Lantern Circuit",
  subtitle: "A cosy puzzle",
  tags: ["puzzle"],
  platforms: ["linux"],
};

// The daemon's answers for one test: the status, and each turn's events pushed on its channel in
// order, a moment apart; `hold` leaves the turn running until it is stopped. `refuse` names the
// problem code the status, the turn or the clearing of the history fails with.
async function scriptAssistant(page, { available = true, events = [], hold = false, refuse = {} } = {}) {
  await page.evaluate(
    ({ player, available, events, hold, refuse }) => {
      const fake = window.__fake;
      fake.script("desktop_assistant", (args) => {
        const kind = args.action.kind;
        if (refuse[kind]) throw refuse[kind];
        return kind === "status"
          ? {
              kind: "status",
              playerId: player,
              available,
              unavailableReason: null,
              consentVersion: "v1",
              consented: true,
            }
          : { kind: "cleared", playerId: player };
      });
      window.__stopped = null;
      fake.script("desktop_assistant_stop", (args) => {
        window.__stopped?.(args.key);
        return null;
      });
      fake.script("desktop_assistant_turn", async (args, native) => {
        if (refuse.turn) throw refuse.turn;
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
    { player: PLAYER.userId, available, events, hold, refuse },
  );
}

const doneEvent = (text, blocks = []) => ({
  type: "done",
  turn: {
    threadId: THREAD,
    turnId: TURN,
    message: "cosy puzzle",
    createdAt: "now",
    reply: { text, outcome: "answered", blocks, actions: [] },
  },
});

const accountMenu = (page) => page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).click();

// Opens the page with the assistant scripted and asks for the dock from the account menu.
async function openFromMenu(pages, options) {
  const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, { connect: CONNECTED });
  await scriptAssistant(opened.page, options);
  await accountMenu(opened.page);
  await opened.page.getByRole("menuitem", { name: "Ask Orlume" }).click();
  return opened;
}

async function openDock(pages, options) {
  const opened = await openFromMenu(pages, options);
  await opened.page.getByRole("dialog", { name: "Ask Orlume" }).waitFor();
  return opened;
}

async function ask(page, text) {
  const box = page.getByRole("textbox", { name: "Ask Orlume" });
  await box.fill(text);
  await box.press("Enter");
}

const startEvent = { type: "start", threadId: THREAD, turnId: TURN, replay: false };
const assistantCalls = (page, kind) =>
  page.evaluate(
    (wanted) =>
      window.__fake.calls
        .filter((call) => call.command === "desktop_assistant" && call.args.action.kind === wanted)
        .map((call) => call.args.action),
    kind,
  );
const turnCalls = (page) =>
  page.evaluate(() =>
    window.__fake.calls.filter((call) => call.command === "desktop_assistant_turn").map((call) => call.args),
  );

/** How the dock's title sits at the docked width: its lines of text, and whether any of it is cut. */
const titleFit = (page) =>
  page.evaluate(() => {
    const title = document.querySelector(".assistant-head h2");
    const text = document.createRange();
    text.selectNodeContents(title);
    const lines = new Set([...text.getClientRects()].map((rect) => Math.round(rect.top))).size;
    return { lines, clipped: title.scrollWidth > title.clientWidth };
  });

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
    // The text streams in before the turn ends; its step is marked done only once the turn is.
    await dock.getByRole("button", { name: "Report this reply" }).waitFor();
    assert.equal(await dock.getByRole("list", { name: "Steps" }).innerText(), "✓ Searching games");
    const [request] = await turnCalls(page);
    assert.equal(request.turn.message, "cosy puzzle");
    assert.equal(request.turn.consentVersion, "v1");
    assert.deepEqual(request.turn.context, { path: "/" });
    assert.match(request.turn.key, /^[0-9a-f-]{36}$/);
    await dock
      .getByRole("list", { name: "Games for you" })
      .getByRole("button", { name: "View Lantern Circuit" })
      .click();
    await page.waitForFunction(() => document.querySelector("main")?.dataset.game === "game_001");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("stops a running turn with its key, and a retry sends the same key again", async () => {
    const { page, problems } = await openDock(pages, {
      events: [
        { type: "start", threadId: THREAD, turnId: TURN, replay: false },
        { type: "text", text: "Thinking about it" },
      ],
      hold: true,
    });
    await ask(page, "cosy puzzle");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("Thinking about it").waitFor();
    assert.equal(
      await dock.getByRole("button", { name: "Report this reply" }).count(),
      0,
      "a streaming reply is not reported yet",
    );
    await dock.getByRole("button", { name: "Stop" }).click();
    await dock.getByText("Stopped.").waitFor();
    await dock.getByRole("button", { name: "Report this reply" }).waitFor();
    const stops = await page.evaluate(() =>
      window.__fake.calls.filter((call) => call.command === "desktop_assistant_stop").map((call) => call.args.key),
    );
    const [first] = await turnCalls(page);
    assert.deepEqual(stops, [first.turn.key]);
    await scriptAssistant(page, {
      events: [{ type: "start", threadId: THREAD, turnId: TURN, replay: false }, doneEvent("Found it.")],
    });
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
        {
          type: "action",
          index: 0,
          action: { type: "open_game", label: "Go", href: "//elsewhere", gameId: "game_001" },
        },
        doneEvent("Still here.", [{ kind: "games", items: [{ game: { title: "no id" }, why: "bad" }] }]),
      ],
    });
    await ask(page, "cosy puzzle");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("Still here.").waitFor();
    // The first turn, malformed final blocks and all, has ended once the composer offers Send again.
    await dock.getByRole("button", { name: "Send" }).waitFor();
    assert.equal(await dock.getByRole("list", { name: "Games for you" }).count(), 0);
    assert.equal(await dock.getByRole("button", { name: "Go" }).count(), 0);
    assert.equal(await page.locator("main").getAttribute("data-game"), null);
    await ask(page, "another");
    await page.waitForFunction(
      () => window.__fake.calls.filter((call) => call.command === "desktop_assistant_turn").length === 2,
    );
    assert.equal((await turnCalls(page)).length, 2);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows a refused answer's text alone, and hands a suggested idea to the Idea Board", async () => {
    const post = {
      type: "open_post_idea",
      label: "Post it",
      href: "/ideas/new",
      draft: { title: "Lighthouse keeper sim", pitch: "Keep the light on.", tags: ["cosy", "Bad Tag"] },
    };
    const refused = doneEvent("I can’t help with that.", [{ kind: "games", items: [{ game: GAME, why: "x" }] }]);
    refused.turn.reply.outcome = "refused";
    refused.turn.reply.actions = [post];
    const { page, problems } = await openDock(pages, {
      events: [{ type: "start", threadId: THREAD, turnId: TURN, replay: false }, refused],
    });
    await ask(page, "cheat codes");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("I can’t help with that.").waitFor();
    assert.equal(await dock.getByRole("list", { name: "Games for you" }).count(), 0);
    assert.equal(await dock.getByText("Idea Board", { exact: true }).count(), 0);
    const answered = doneEvent("Nothing fits; make it.", [{ kind: "create", prompt: "a lighthouse game" }]);
    answered.turn.reply.actions = [post];
    await scriptAssistant(page, {
      events: [{ type: "start", threadId: THREAD, turnId: TURN, replay: false }, answered],
    });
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

  it("reports a finished reply as the assistant's turn, with its text as the excerpt", async () => {
    const { page, problems } = await openDock(pages, { events: [startEvent, doneEvent("Try Lantern Circuit.")] });
    await page.evaluate(() => window.__fake.script("desktop_social", () => ({ kind: "reported", alreadyOpen: false })));
    await ask(page, "cosy puzzle");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("Try Lantern Circuit.").waitFor();
    await dock.getByRole("button", { name: "Report this reply" }).click();
    const report = page.getByRole("dialog", { name: "Report this reply" });
    assert.equal(await report.locator(".social-report-excerpt").innerText(), "Try Lantern Circuit.");
    await report.getByRole("radio", { name: /^Spam or scam/ }).check();
    await report.getByRole("button", { name: "Send report" }).click();
    await report.getByText("Thanks. Orlume moderators will review your report.").waitFor();
    const reports = await page.evaluate(() =>
      window.__fake.calls.filter((call) => call.command === "desktop_social").map((call) => call.args),
    );
    assert.deepEqual(reports, [
      {
        playerId: PLAYER.userId,
        action: {
          kind: "report",
          target: { kind: "assistant_turn", id: TURN },
          reason: "cheatingOrScam",
          details: null,
        },
      },
    ]);
    await report.getByRole("button", { name: "Done" }).click();
    await dock.waitFor();
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows the account card once the account was checked, and opens the library from it", async () => {
    const cases = [
      {
        sparks: 12500,
        saved: { gameIds: ["game-a"], accountGameIds: ["game-a", "game-b", "game-c"] },
        texts: ["12,500 Sparks", "3 games", "1 game"],
      },
      { sparks: "unavailable", saved: "unavailable", texts: ["Unavailable", "Unavailable", "Unavailable"] },
    ];
    for (const entry of cases) {
      const checking = (status) => ({ type: "tool", id: "t1", name: "get_my_account", status, label: "" });
      const { page, problems } = await openDock(pages, {
        events: [startEvent, checking("running"), checking("done"), doneEvent("Here is your account.")],
      });
      await page.evaluate(
        ({ player, sparks, saved }) => {
          window.__fake.script("desktop_sparks", () => {
            if (typeof sparks === "string") throw sparks;
            return {
              playerId: player,
              balance: { amount: sparks, revision: 1 },
              catalog: null,
              pending: null,
              checkout: null,
              problem: null,
            };
          });
          window.__fake.script("desktop_saved_games", () => {
            if (typeof saved === "string") throw saved;
            return { playerId: player, ...saved, complete: true };
          });
        },
        { player: PLAYER.userId, ...entry },
      );
      await ask(page, "my account");
      const card = page.getByRole("dialog", { name: "Ask Orlume" }).getByRole("region", { name: "Your account" });
      const [balance, library, saved] = entry.texts;
      await card.locator(".assistant-account-balance").getByText(balance).waitFor();
      await card.getByRole("button", { name: `Library ${library}` }).waitFor();
      await card.getByRole("button", { name: `Saved ${saved}` }).click();
      await page.waitForFunction(() => document.querySelector("main")?.dataset.page === "library");
      assert.deepEqual(problems.errors, []);
      await page.close();
    }
  });

  it('clears the history only after "Delete all?" is confirmed, and keeps the question open when clearing fails', async () => {
    const { page, problems } = await openDock(pages, {
      events: [startEvent, doneEvent("Found it.")],
      refuse: { clear_history: "unavailable" },
    });
    await ask(page, "cosy puzzle");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("Found it.").waitFor();
    assert.deepEqual(await titleFit(page), { lines: 1, clipped: false }, "the title beside Clear history");
    await dock.getByRole("button", { name: "Clear history" }).click();
    const confirm = dock.getByRole("group", { name: "Delete all?" });
    assert.deepEqual(await titleFit(page), { lines: 1, clipped: false }, "the title beside the confirmation");
    await confirm.getByRole("button", { name: "Cancel" }).click();
    await dock.getByRole("button", { name: "Clear history" }).click();
    assert.deepEqual(await assistantCalls(page, "clear_history"), [], "nothing is cleared before the confirmation");
    await confirm.getByRole("button", { name: "Clear" }).click();
    await dock.getByText("History couldn’t be cleared. Try again.").waitFor();
    assert.equal(await dock.getByText("Found it.").count(), 1);
    assert.equal(await confirm.count(), 1);
    await scriptAssistant(page, {});
    await confirm.getByRole("button", { name: "Clear" }).click();
    await confirm.waitFor({ state: "detached" });
    assert.equal(await dock.getByText("Found it.").count(), 0);
    assert.equal(await dock.getByRole("button", { name: "Clear history" }).count(), 0);
    assert.equal(await dock.getByText("History couldn’t be cleared. Try again.").count(), 0);
    const clears = await assistantCalls(page, "clear_history");
    assert.equal(clears.length, 2);
    for (const clear of clears) assert.match(clear.key, /^[0-9a-f-]{36}$/);
    assert.notEqual(clears[0].key, clears[1].key);
    assert.equal(
      await page.evaluate((player) => sessionStorage.getItem(`tz-assistant-thread:${player}`), PLAYER.userId),
      null,
    );
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  for (const { problem, refuse } of [
    { problem: "age_restricted", refuse: { status: "age_restricted" } },
    { problem: "social_restricted", refuse: { turn: "social_restricted" } },
  ]) {
    it(`hides the panel and the account menu's entry for an account that is ${problem}`, async () => {
      // The status is read as the dock opens; a refused status hides it at once.
      const { page, problems } = refuse.turn
        ? await openDock(pages, { refuse })
        : await openFromMenu(pages, { refuse });
      if (refuse.turn) await ask(page, "cosy puzzle");
      await accountMenu(page);
      const menu = page.getByRole("menu", { name: "Account" });
      await menu.getByRole("menuitem", { name: "Sign out" }).waitFor();
      await menu.getByRole("menuitem", { name: "Ask Orlume" }).waitFor({ state: "detached" });
      assert.equal(await page.locator(".assistant-panel").count(), 0);
      assert.deepEqual(problems.errors, []);
      await page.close();
    });
  }

  for (const [width, height] of [
    [1180, 800],
    [760, 560],
  ]) {
    it(`fits the dock to a ${width}x${height} window`, async () => {
      const { page } = await openDock(pages, {});
      await page.setViewportSize({ width, height });
      const dock = await page.getByRole("dialog", { name: "Ask Orlume" }).boundingBox();
      const header = await page.evaluate(() => {
        const probe = document.body.appendChild(
          Object.assign(document.createElement("div"), { style: "height: var(--header-height)" }),
        );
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

  it("keeps the conversation a list inside its log region", async () => {
    const { page } = await openDock(pages, {});
    await ask(page, "cosy puzzle");
    const log = page.getByRole("log", { name: "Conversation" });
    await log
      .getByRole("list")
      .getByRole("listitem")
      .filter({ hasText: "cosy puzzle" })
      .waitFor({ timeout: 3000 })
      .catch(() => assert.fail("the log holds no list of messages"));
    // Every child of the list is a list item.
    const strays = await log.locator(":scope > ol > :not(li)").count();
    assert.equal(strays, 0);
    await page.close();
  });

  it("takes the focus into its text box when the dock opens", async () => {
    const { page } = await openDock(pages, {});
    await page.waitForFunction(
      () =>
        document.activeElement?.tagName === "TEXTAREA" &&
        document.activeElement.getAttribute("aria-label") === "Ask Orlume",
    );
    await page.close();
  });

  it("shows picked games as the store's game cards and picked items as item cards that open the item", async () => {
    const item = { itemId: "item-1", gameId: "game-lantern", name: "Brass lantern", sparks: 120 };
    const blocks = [
      { kind: "games", items: [{ game: GAME, why: "Calm puzzles" }] },
      { kind: "items", items: [{ item, why: "Shines" }] },
    ];
    const { page, problems } = await openDock(pages, { events: [startEvent, doneEvent("Picks.", blocks)] });
    await ask(page, "cosy puzzle");
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    await dock.getByText("Picks.").waitFor();
    const games = dock.getByRole("list", { name: "Games for you" });
    assert.equal(await games.locator(".game-card").count(), 1);
    // A game without a picture shows a blank, not the brand's ring, which reads as a spinner there.
    await games.locator(".game-card .art-placeholder").waitFor();
    assert.equal(await games.locator(".art-placeholder svg").filter({ visible: true }).count(), 0);
    const items = dock.getByRole("list", { name: "Items for you" });
    assert.equal(await items.locator(".shop-card").count(), 1);
    await items.getByRole("button", { name: "Brass lantern" }).click();
    await page.waitForFunction(
      () =>
        document.querySelector("main")?.dataset.page === "shop" &&
        document.querySelector("main")?.dataset.game === "game-lantern",
    );
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("marks each step running, done or failed", async () => {
    const tool = (id, status) => ({ type: "tool", id, name: "search_games", status, label: `Step ${id}` });
    const { page } = await openDock(pages, {
      events: [
        startEvent,
        tool("1", "done"),
        tool("2", "error"),
        tool("3", "running"),
        { type: "text", text: "Working on it" },
      ],
      hold: true,
    });
    await ask(page, "cosy puzzle");
    const steps = page.getByRole("dialog", { name: "Ask Orlume" }).getByRole("list", { name: "Steps" });
    await page.getByRole("dialog", { name: "Ask Orlume" }).getByText("Working on it").waitFor();
    const marks = await steps
      .locator("li")
      .evaluateAll((rows) =>
        rows.map((row) => [
          row.dataset.status,
          row.querySelector(".assistant-step-mark")?.textContent ?? null,
          row.textContent.trim(),
        ]),
      );
    assert.deepEqual(marks, [
      ["done", "✓", "✓ Step 1"],
      ["error", "!", "! Step 2 didn’t work"],
      ["running", "•", "• Step 3"],
    ]);
    await page.close();
  });

  it("offers the idea and both ways to build when nothing matches", async () => {
    const { page, problems } = await openDock(pages, { available: false });
    await ask(page, "zzqx vrrm");
    const nothing = page.locator(".assistant-nothing");
    await nothing.getByText("Nothing on Orlume Games matches that yet.").waitFor();
    assert.deepEqual(await nothing.getByRole("button").allTextContents(), [
      "Post it to the Idea Board",
      "Create it in Orlume Engine",
      "How building works",
    ]);
    await nothing.getByRole("button", { name: "How building works" }).click();
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_open_website"));
    assert.deepEqual(
      await page.evaluate(() =>
        window.__fake.calls.filter((call) => call.command === "desktop_open_website").map((call) => call.args),
      ),
      [{ destination: "build" }],
    );
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("follows new content only while the reader is near the bottom of the conversation", async () => {
    const { page } = await openFromMenu(pages, {});
    await page.evaluate(() => {
      window.__fake.script("desktop_assistant_turn", (args) => {
        window.__channel = Number(String(args.onEvent).split(":")[1]);
        return new Promise(() => {});
      });
    });
    await ask(page, "cosy puzzle");
    await page.waitForFunction(() => window.__channel !== undefined);
    const push = (event) => page.evaluate((sent) => window.__fake.send(window.__channel, sent), event);
    const log = page.getByRole("log", { name: "Conversation" });
    await push(startEvent);
    await push({ type: "text", text: "line\n".repeat(80) });
    await page.waitForFunction(() => document.querySelector(".assistant-text")?.textContent.length > 300);
    const cases = [
      // Scrolled up more than the margin: the reader stays where they are.
      { from: (element) => element.scrollHeight - element.clientHeight - 200, follows: false },
      // Within the margin of the bottom: new content keeps the log at the bottom.
      { from: (element) => element.scrollHeight - element.clientHeight - 20, follows: true },
    ];
    for (const [index, { from, follows }] of cases.entries()) {
      const top = await log.evaluate((element, read) => {
        element.scrollTop = new Function(`return (${read})`)()(element);
        return element.scrollTop;
      }, from.toString());
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      await push({ type: "text", text: `more ${index}\n`.repeat(10) });
      await page.waitForFunction(
        (wanted) => document.querySelector(".assistant-text")?.textContent.includes(wanted),
        `more ${index}`,
      );
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const after = await log.evaluate((element) => ({
        top: element.scrollTop,
        bottom: element.scrollHeight - element.clientHeight,
      }));
      if (follows) assert.ok(Math.abs(after.top - after.bottom) <= 1, `case ${index}: ${JSON.stringify(after)}`);
      else assert.equal(after.top, top, `case ${index}`);
    }
    await page.close();
  });

  it("starts an open post page again from a new draft the assistant hands over", async () => {
    const reply = (title) => {
      const done = doneEvent(`Post ${title}?`, [{ kind: "create", prompt: title }]);
      done.turn.reply.actions = [
        { type: "open_post_idea", label: "Post it", href: "/ideas/new", draft: { title, pitch: "", tags: [] } },
      ];
      return done;
    };
    const { page, problems } = await openDock(pages, { events: [startEvent, reply("Lighthouse for two")] });
    const dock = page.getByRole("dialog", { name: "Ask Orlume" });
    const title = page.locator(".idea-post").getByLabel("Title");
    await ask(page, "a lighthouse game");
    await dock.getByText("Post Lighthouse for two?").waitFor();
    await dock.getByRole("button", { name: "Post it to the Idea Board" }).click();
    await page.waitForFunction(() => document.querySelector(".idea-post input")?.value === "Lighthouse for two");
    await scriptAssistant(page, { events: [startEvent, reply("Tide tiles together")] });
    await dock.getByRole("button", { name: "Send" }).waitFor();
    await ask(page, "a tide game");
    await dock.getByText("Post Tide tiles together?").waitFor();
    await dock.getByRole("button", { name: "Post it to the Idea Board" }).last().click();
    await page.waitForFunction(() => document.querySelector(".idea-post input")?.value === "Tide tiles together");
    assert.equal(await title.inputValue(), "Tide tiles together");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });
});
