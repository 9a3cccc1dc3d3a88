import assert from "node:assert/strict";
import { availableAssistant } from "./fixture-records.mjs";
import { journeyTable } from "./journey.mjs";
import { openPage, PLAYER, statusFixture, waitForRoute } from "./harness.mjs";

// Journeys across views: from the inbox to an idea and its actions, from the assistant's answers to
// every kind of destination, and from the palette through a question to an action. Each step says
// what the player does, what they then see and what the page sent for it.

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);
const THREAD = "qth_0000000000000000000000000A";
const TURN = "qat_0000000000000000000000000B";
const ME = PLAYER.userId;

async function open(pages) {
  const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
    connect: CONNECTED,
    withCommandsNotYetBuilt: true,
    store: {},
    social: {},
    ideas: { mine: ["idea-2"] },
  });
  await opened.page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
  await scriptAssistant(opened.page);
  return opened;
}

// The assistant is available; each turn answers with the reply the step put in `window.__reply`.
function scriptAssistant(page) {
  return page.evaluate(
    ({ status, thread, turn }) => {
      const fake = window.__fake;
      fake.script("desktop_assistant", () => status);
      fake.script("desktop_assistant_turn", async (args, native) => {
        const channel = Number(String(args.onEvent).split(":")[1]);
        const reply = { outcome: "answered", blocks: [], actions: [], ...window.__reply };
        await new Promise((done) => setTimeout(done, 20));
        native.send(channel, { type: "start", threadId: thread, turnId: turn, replay: false });
        native.send(channel, {
          type: "done",
          turn: { threadId: thread, turnId: turn, message: args.turn.message, createdAt: "now", reply },
        });
        return null;
      });
    },
    { status: availableAssistant(ME), thread: THREAD, turn: TURN },
  );
}

const dock = (page) => page.getByRole("dialog", { name: "Ask Orlume" });
const composer = (page) => dock(page).getByRole("textbox", { name: "Ask Orlume" });
const palette = (page) => page.getByRole("dialog", { name: "Search Orlume Games" });
/** The focused element's accessible label (or text) and whether it shows its focus. */
const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    return {
      label: element?.getAttribute("aria-label") ?? element?.textContent?.trim() ?? null,
      visible: element?.matches(":focus-visible") ?? false,
    };
  });

/** Asks `question`; the answer reads `text` and carries `actions`. Resolves once the answer shows. */
function asking(question, text, actions = []) {
  return async (page) => {
    await page.evaluate((reply) => (window.__reply = reply), { text, actions });
    await dock(page).getByRole("button", { name: "Send" }).waitFor();
    await composer(page).fill(question);
    await composer(page).press("Enter");
    await dock(page).getByText(text, { exact: true }).waitFor();
  };
}

/** The turn request as sent, reduced to what a step checks: the question and the page's context. */
const turn = (message, context) => ({
  playerId: ME,
  turn: { message, consentVersion: "v1", context, threadId: THREAD, key: "<key>" },
  onEvent: "<channel>",
});
const firstTurn = (message, context) => ({
  playerId: ME,
  turn: { message, consentVersion: "v1", context, key: "<key>" },
  onEvent: "<channel>",
});
const href = "/x";

const heading = (title) => (page) => page.locator(".idea-page h1", { hasText: title }).waitFor();
const titleField = (page) => page.locator(".idea-post").getByLabel("Title");
const action = (kind, more = {}) => ({ playerId: ME, ideaId: "idea-2", action: { kind, ...more } });

async function goTo(page, name) {
  await page.getByRole("button", { name: /^Account menu for / }).click();
  await page.getByRole("menuitem", { name: new RegExp(`^${name}`) }).click();
  await page.locator(`main[data-page="${name.toLowerCase()}"]`).waitFor();
}

async function edit(page, title) {
  await page.locator(".idea-pills").getByRole("button", { name: "Edit" }).click();
  const dialog = page.getByRole("dialog", { name: "Edit your idea" });
  await dialog.getByLabel("Title").fill(title);
  await dialog.getByRole("button", { name: "Save changes" }).click();
}

const JOURNEYS = [
  {
    name: "inbox notice → idea → edit twice → claim → release → back",
    steps: [
      {
        step: "opens the inbox",
        act: (page) => goTo(page, "Inbox"),
        see: (page) =>
          page.locator(".social-inbox-open", { hasText: "A player started making an idea you liked" }).waitFor(),
      },
      {
        step: "opens the idea the notice is about",
        act: (page) =>
          page.locator(".social-inbox-open", { hasText: "A player started making an idea you liked" }).click(),
        see: async (page) => {
          await heading("Idea number 2")(page);
          await page.locator(".idea-pills").getByRole("button", { name: "Edit" }).waitFor();
          await page.locator(".idea-claims-rail").getByRole("button", { name: "I’d love to make this" }).waitFor();
        },
        sent: { desktop_ideas: [{ query: { kind: "one", id: "idea-2" } }], desktop_idea: [action("read")] },
      },
      {
        step: "edits its title",
        act: (page) => edit(page, "Idea number 2, sharper"),
        see: heading("Idea number 2, sharper"),
        sent: {
          desktop_idea: [
            action("edit", { title: "Idea number 2, sharper", body: null, expectedRevision: 1, key: "<key>" }),
          ],
        },
      },
      {
        step: "edits it again in the same visit",
        act: (page) => edit(page, "Idea number 2, sharpest"),
        see: async (page) => {
          await heading("Idea number 2, sharpest")(page);
          assert.equal(await page.getByRole("dialog", { name: "Edit your idea" }).count(), 0);
        },
        sent: {
          desktop_idea: [
            action("edit", { title: "Idea number 2, sharpest", body: null, expectedRevision: 2, key: "<key>" }),
          ],
        },
      },
      {
        step: "claims it, and the rail offers the own claim's actions",
        act: (page) => page.locator(".idea-claims-rail").getByRole("button", { name: "I’d love to make this" }).click(),
        see: async (page) => {
          await page.locator(".idea-claims-rail").getByRole("button", { name: "Release my claim" }).waitFor();
          await page.locator(".idea-claims-rail").getByRole("heading", { name: "Being made" }).waitFor();
          // Claimed ideas cannot be edited any more.
          await page.locator(".idea-pills").getByRole("button", { name: "Edit" }).waitFor({ state: "detached" });
        },
        sent: { desktop_idea: [action("claim", { gameId: null })] },
      },
      {
        step: "releases the claim",
        act: (page) => page.locator(".idea-claims-rail").getByRole("button", { name: "Release my claim" }).click(),
        see: (page) =>
          page.locator(".idea-claims-rail").getByRole("button", { name: "I’d love to make this" }).waitFor(),
        sent: { desktop_idea: [action("release", { claimId: `claim-${ME}-1` })] },
      },
      {
        step: "goes back to the inbox",
        act: async (page) => {
          await page.locator(".idea-page h1").click();
          await page.keyboard.press("Alt+ArrowLeft");
        },
        see: (page) =>
          page.locator(".social-inbox-open", { hasText: "A player started making an idea you liked" }).waitFor(),
      },
    ],
  },
  {
    name: "assistant answer → each kind of destination",
    steps: [
      {
        step: "opens the dock, whose text box takes the focus",
        act: async (page) => {
          await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).click();
          await page.getByRole("menuitem", { name: "Ask Orlume" }).click();
        },
        see: async (page) => {
          await dock(page).waitFor();
          await page.waitForFunction(
            () =>
              document.activeElement?.getAttribute("aria-label") === "Ask Orlume" &&
              document.activeElement.tagName === "TEXTAREA",
          );
        },
      },
      {
        step: "a category of the catalogue",
        act: asking("puzzles please", "Puzzle games.", [
          { type: "navigate", label: "Puzzle games", href, route: "games", params: { tag: "puzzle" } },
        ]),
        see: (page) => waitForRoute(page, { page: "discover", tag: "puzzle" }),
        sent: { desktop_assistant_turn: [firstTurn("puzzles please", { path: "/" })], desktop_open_website: [] },
      },
      {
        step: "a search of the catalogue",
        act: asking("lantern games", "Searching.", [
          { type: "navigate", label: "Search", href, route: "search", params: { q: "lantern" } },
        ]),
        see: async (page) => {
          await waitForRoute(page, { page: "discover", query: "lantern" });
          await page.waitForFunction(() => document.querySelector("main input[type=search]")?.value === "lantern");
        },
        sent: { desktop_assistant_turn: [turn("lantern games", { path: "/games" })] },
      },
      {
        step: "a game",
        act: asking("open lantern keeper", "Here it is.", [
          { type: "open_game", label: "Lantern Keeper", href, gameId: "game-lantern" },
        ]),
        see: (page) => waitForRoute(page, { page: "home", game: "game-lantern", via: "assistant" }),
      },
      {
        step: "an item in the game's shop",
        act: asking("a lantern skin", "This one.", [
          { type: "open_item", label: "Brass lantern", href, gameId: "game-lantern", itemId: "item-1" },
        ]),
        see: (page) => waitForRoute(page, { page: "shop", game: "game-lantern", filter: "item-1" }),
        sent: { desktop_assistant_turn: [turn("a lantern skin", { path: "/games/game-lantern" })] },
      },
      {
        step: "an idea",
        act: asking("the lighthouse idea", "That idea.", [
          { type: "navigate", label: "Open the idea", href, route: "idea", params: { ideaId: "idea-2" } },
        ]),
        see: async (page) => {
          await waitForRoute(page, { page: "ideas", game: "idea-2" });
          await heading("Idea number 2")(page);
        },
        sent: { desktop_assistant_turn: [turn("the lighthouse idea", { path: "/games/game-lantern/shop" })] },
      },
      {
        step: "the board, asked from the idea page",
        act: asking("all the ideas", "The board.", [
          { type: "navigate", label: "Idea Board", href, route: "ideas", params: {} },
        ]),
        // The board loads behind the open dock: its ideas, not its placeholders.
        see: async (page) => {
          await waitForRoute(page, { page: "ideas" });
          await page
            .locator(".ideas-board")
            .getByRole("button", { name: /^Open idea: / })
            .first()
            .waitFor();
          assert.equal(await page.locator(".ideas-board .games-skeleton").count(), 0);
          await dock(page).waitFor();
        },
        sent: { desktop_assistant_turn: [turn("all the ideas", { path: "/ideas/idea-2" })] },
      },
      {
        step: "a posted idea's page, from a draft handed over and asked from a board tab",
        act: async (page) => {
          await page.locator(".ideas-board").getByRole("tab", { name: "New" }).click();
          await asking("post my idea", "Post it.", [
            {
              type: "open_post_idea",
              label: "Post it",
              href,
              draft: { title: "Lighthouse for two", pitch: "Keep the light on.", tags: [] },
            },
          ])(page);
        },
        see: async (page) => {
          await waitForRoute(page, { page: "ideas", filter: "post" });
          await page.waitForFunction(() => document.querySelector(".idea-post input")?.value === "Lighthouse for two");
        },
        sent: { desktop_assistant_turn: [turn("post my idea", { path: "/ideas" })] },
      },
      {
        step: "a second draft handed over while the post page is open",
        act: asking("no, this one", "Then post this one.", [
          {
            type: "open_post_idea",
            label: "Post it",
            href,
            draft: { title: "Tide tiles together", pitch: "Match tides.", tags: [] },
          },
        ]),
        see: async (page) => {
          await page.waitForFunction(() => document.querySelector(".idea-post input")?.value === "Tide tiles together");
          assert.equal(await titleField(page).inputValue(), "Tide tiles together");
        },
      },
      {
        step: "a website page, offered and not opened, and no sounds control",
        act: asking("how do I build", "Building is easy.", [
          { type: "navigate", label: "How building works", href, route: "build", params: {} },
          { type: "set_experience", label: "Sounds off", href, setting: "sounds", value: "off" },
        ]),
        see: async (page) => {
          const reply = dock(page).locator(".assistant-reply").last();
          assert.equal(await reply.getByRole("button", { name: "How building works" }).count(), 1);
          assert.equal(await reply.getByRole("button", { name: "Sounds off" }).count(), 0);
          // Still the post page the last step opened.
          await waitForRoute(page, { page: "ideas", filter: "post" });
        },
        sent: { desktop_open_website: [] },
      },
      {
        step: "the website page, when the player asks for it",
        act: (page) =>
          dock(page).locator(".assistant-reply").last().getByRole("button", { name: "How building works" }).click(),
        see: (page) =>
          page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_open_website")),
        sent: { desktop_open_website: [{ destination: "build" }] },
      },
      {
        step: "the theme",
        act: asking("dark please", "Dark it is.", [
          { type: "set_experience", label: "Dark mode", href, setting: "theme", value: "dark" },
        ]),
        see: (page) => page.waitForFunction(() => document.documentElement.dataset.theme === "dark"),
      },
      {
        step: "an invitation, on the party page",
        act: asking("invite bo", "Inviting.", [
          {
            type: "open_invite",
            label: "Invite Bo",
            href,
            gameId: null,
            friends: [{ playerId: "player-bo", displayName: "Bo", handle: null }],
          },
        ]),
        see: (page) => waitForRoute(page, { page: "party" }),
      },
    ],
  },
  {
    name: "palette → ask → action",
    steps: [
      {
        step: "asks from the palette",
        act: async (page) => {
          await page.evaluate(() => (window.__reply = { text: "Try these.", actions: [] }));
          await page.getByRole("button", { name: "Search games" }).click();
          await palette(page).getByRole("combobox").fill("a cosy game for two");
          await page.keyboard.press("Enter");
        },
        see: async (page) => {
          await dock(page).getByText("Try these.", { exact: true }).waitFor();
          assert.equal(await palette(page).count(), 0);
        },
        sent: { desktop_assistant_turn: [firstTurn("a cosy game for two", { path: "/" })] },
      },
      {
        step: "asks again with the dock inside the palette, and the answer's game closes the palette",
        act: async (page) => {
          await page.keyboard.press("Control+k");
          await palette(page).waitFor();
          await asking("open orbit drift", "Orbit Drift.", [
            { type: "open_game", label: "Orbit Drift", href, gameId: "game-orbit" },
          ])(page);
        },
        see: async (page) => {
          await waitForRoute(page, { page: "home", game: "game-orbit", via: "assistant" });
          await palette(page).waitFor({ state: "detached" });
        },
      },
    ],
  },
  {
    name: "palette → ask → action, with the keyboard alone",
    steps: [
      {
        step: "opens the palette, which takes the focus",
        act: async (page) => {
          await page.evaluate(
            () =>
              (window.__reply = {
                text: "Try building it.",
                actions: [{ type: "navigate", label: "How building works", href: "/x", route: "build", params: {} }],
              }),
          );
          await page.keyboard.press("Control+k");
        },
        see: async (page) => {
          await palette(page).waitFor();
          assert.deepEqual(await focused(page), { label: "Search games, categories and pages", visible: true });
        },
      },
      {
        step: "asks, and the dock takes the focus into its text box",
        act: async (page) => {
          await page.keyboard.type("a cosy game for two");
          await page.keyboard.press("Enter");
        },
        see: async (page) => {
          await dock(page).getByText("Try building it.", { exact: true }).waitFor();
          await palette(page).waitFor({ state: "detached" });
          assert.deepEqual(await focused(page), { label: "Ask Orlume", visible: true });
        },
        sent: { desktop_assistant_turn: [firstTurn("a cosy game for two", { path: "/" })], desktop_open_website: [] },
      },
      {
        step: "reaches the answer's action backwards from the text box and runs it",
        act: async (page) => {
          for (let presses = 0; presses < 20 && (await focused(page)).label !== "How building works"; presses += 1)
            await page.keyboard.press("Shift+Tab");
          assert.deepEqual(await focused(page), { label: "How building works", visible: true });
          await page.keyboard.press("Enter");
        },
        see: (page) =>
          page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_open_website")),
        sent: { desktop_open_website: [{ destination: "build" }] },
      },
      {
        step: "opens the palette over the dock; Escape clears its text, then closes the palette alone",
        act: async (page) => {
          await page.keyboard.press("Control+k");
          await palette(page).waitFor();
          assert.equal((await focused(page)).label, "Search games, categories and pages");
          await page.keyboard.press("Escape");
          await page.waitForFunction(() => document.querySelector("dialog.palette input")?.value === "");
          assert.equal(await palette(page).count(), 1);
          await page.keyboard.press("Escape");
        },
        see: async (page) => {
          await palette(page).waitFor({ state: "detached" });
          await dock(page).waitFor();
          await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "Ask Orlume");
        },
      },
      {
        step: "Escape in the dock folds it to the pill and leaves the page where it was",
        act: (page) => page.keyboard.press("Escape"),
        see: async (page) => {
          await page.getByRole("button", { name: "Open Ask Orlume" }).waitFor();
          assert.equal(await dock(page).count(), 0);
          await waitForRoute(page, { page: "home" });
        },
      },
    ],
  },
];

journeyTable("journeys across the ideas and the assistant", JOURNEYS, { open });
