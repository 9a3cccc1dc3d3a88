// Every view and dialog of the main page, grouped by the world (the fake native side's state) each is
// reached in. A view is [name, reach(page), leave(page)?]: reach brings it up from the one before it,
// the way a player or a link from outside would; leave closes what reach opened over the page.

import { accountWorld } from "./account-world.mjs";
import { availableAssistant, purchasePrompt } from "./fixture-records.mjs";
import { statusFixture } from "./harness.mjs";
import { DEMO_WORLD, demoLibrary } from "./library-demo.mjs";
import { connectedWith } from "./library-states.mjs";
import { installWallet, sellGame } from "./sparks-world.mjs";

const PLAYER = statusFixture("connected").account.player;
const REVISION = statusFixture("connected").account.revision;

export const openLink = (page, link) =>
  page.evaluate((pending) => {
    window.__fake.pendingLink = pending;
    window.__fake.emit("desktop-link");
  }, link);
const toPage = async (page, name) => {
  await openLink(page, { kind: "page", page: name });
  await page.locator(`main[data-page="${name}"]`).waitFor();
};
const toGame = (page, game) =>
  openLink(page, { kind: "game", game }).then(() => page.locator(".game-page .game-action-box").waitFor());
const fromAccountMenu = async (page, item) => {
  await page.getByRole("button", { name: /^Account menu for/ }).click();
  await page.getByRole("menuitem", { name: item }).click();
};
const closeDialogs = async (page) => {
  await page.keyboard.press("Escape");
  await page
    .locator("dialog[open]:not(.assistant-dock)")
    .waitFor({ state: "detached" })
    .catch(() => undefined);
};
const dialog = (name) => (page) => page.getByRole("dialog", { name }).first().waitFor();

// The assistant, available and consented, answering nothing.
function quietAssistant(status) {
  window.__fake.script("desktop_assistant", (args) =>
    args.action.kind === "status" ? status : { kind: "cleared", playerId: status.playerId },
  );
}

const SIGNED_IN_VIEWS = [
  ["home", (page) => page.locator(".store-home").waitFor()],
  [
    "games index",
    (page) =>
      page
        .getByRole("navigation", { name: "Main navigation" })
        .getByRole("button", { name: "Games", exact: true })
        .click()
        .then(() => page.locator(".store-game-grid").waitFor()),
  ],
  [
    "discovery queue",
    async (page) => {
      await toPage(page, "home");
      await page.getByRole("button", { name: "Start your queue" }).click();
      await page.locator(".store-queue-position").waitFor();
    },
  ],
  ["game page", (page) => toGame(page, "hollow")],
  [
    "report dialog",
    async (page) => {
      await page.getByRole("button", { name: "More options" }).click();
      await page.getByRole("menuitem", { name: /^Report/ }).click();
      await page.getByRole("dialog").waitFor();
    },
    closeDialogs,
  ],
  [
    "invite dialog",
    async (page) => {
      await page.locator(".game-page").getByRole("button", { name: "Invite friends" }).click();
      await dialog("Invite friends")(page);
    },
    closeDialogs,
  ],
  [
    "payment dialog",
    async (page) => {
      await toGame(page, "signal");
      await page.locator(".sparks-purchase-area").getByRole("button", { name: "Buy $3.49" }).click();
      await dialog("Secure payment")(page);
    },
    // The payment view goes when the native side says it closed.
    async (page) => {
      await page.evaluate(() => window.__fake.emit("desktop-checkout", null));
      await page.getByRole("dialog", { name: "Secure payment" }).waitFor({ state: "hidden" });
    },
  ],
  [
    "pending purchase",
    (page) => page.locator(".sparks-purchase-area").getByRole("button", { name: "Continue payment" }).waitFor(),
  ],
  [
    "game shop",
    async (page) => {
      await toGame(page, "lantern");
      await page
        .getByRole("region", { name: "Content for this game" })
        .getByRole("button", { name: "Browse all" })
        .click();
      await page.getByRole("heading", { name: "Lantern Keeper shop" }).waitFor();
    },
  ],
  [
    "item purchase dialog",
    async (page) => {
      await page.getByRole("button", { name: "Hint Pack", exact: true }).first().click();
      await page
        .getByRole("dialog", { name: "Hint Pack" })
        .getByText("What you buy stays with your Orlume account.")
        .waitFor();
    },
    closeDialogs,
  ],
  [
    "bundle dialog",
    async (page) => {
      await page
        .locator("[data-bundle='night-shift']")
        .getByRole("button", { name: "Buy Night Shift for 200 Sparks" })
        .click();
      await page
        .getByRole("dialog", { name: "Night Shift" })
        .getByText("Review your bundle and price before confirming.")
        .waitFor();
    },
    closeDialogs,
  ],
  ["upcoming", (page) => toPage(page, "upcoming")],
  [
    "jam page",
    async (page) => {
      await page
        .getByRole("button", { name: /Out of Control/ })
        .first()
        .click();
      await page.locator(".store-jam-status").waitFor();
    },
  ],
  ["library", (page) => toPage(page, "library").then(() => page.locator(".library-grid").waitFor())],
  [
    "library game view",
    (page) =>
      page
        .locator(".library-grid")
        .getByRole("button", { name: "View Lantern Keeper" })
        .click()
        .then(() => page.locator(".library-game").waitFor()),
  ],
  ["downloads", (page) => toPage(page, "downloads")],
  [
    "settings",
    (page) => openLink(page, { kind: "settings" }).then(() => page.locator('main[data-page="settings"]').waitFor()),
  ],
  ["account", (page) => toPage(page, "account")],
  ["passport", (page) => toPage(page, "passport")],
  [
    "purchases",
    (page) => fromAccountMenu(page, "Purchases").then(() => page.locator('main[data-page="purchases"] h1').waitFor()),
  ],
  ["sparks", (page) => toPage(page, "sparks")],
  ["shop", (page) => toPage(page, "shop")],
  ["friends", (page) => toPage(page, "friends")],
  ["party", (page) => toPage(page, "party")],
  ["messages", (page) => toPage(page, "messages")],
  [
    "conversation",
    async (page) => {
      await page.getByRole("button", { name: /^Conversation with Ada Lovelace/ }).click();
      await page.locator(".social-thread-messages [data-sequence]").first().waitFor();
    },
  ],
  ["inbox", (page) => toPage(page, "inbox")],
  ["ideas", (page) => toPage(page, "ideas").then(() => page.locator(".ideas-board h1").waitFor())],
  // The idea being made: its claims rail holds running and lapsed claims, and it has a comment.
  [
    "idea page",
    async (page) => {
      await page.getByRole("button", { name: "Open idea: Idea number 1" }).click();
      await page.locator(".idea-claim-row[data-lapsed='true']").first().waitFor();
    },
  ],
  [
    "edit dialog",
    async (page) => {
      await toPage(page, "ideas");
      await page.getByRole("button", { name: "Open idea: Idea number 2" }).click();
      await page.locator(".idea-pills").getByRole("button", { name: "Edit" }).click();
      await dialog("Edit your idea")(page);
    },
    closeDialogs,
  ],
  [
    "post page",
    async (page) => {
      await toPage(page, "ideas");
      await page.getByRole("button", { name: "Post an idea" }).click();
      await page.getByLabel("Title").waitFor();
    },
  ],
  ["mods", (page) => toPage(page, "mods")],
  [
    "mod prompt dialog",
    async (page) => {
      await page.getByRole("button", { name: "View Meadow Keeper" }).click();
      await page.getByRole("button", { name: "Play", exact: true }).click();
      await dialog("Play Meadow Keeper")(page);
    },
    closeDialogs,
  ],
  [
    "roadmap",
    async (page) => {
      await fromAccountMenu(page, "Settings");
      await page.locator("#settings-about").getByRole("button", { name: "Roadmap", exact: true }).click();
      await page.locator('main[data-page="roadmap"] h1').waitFor();
    },
  ],
  [
    "palette",
    async (page) => {
      await page.keyboard.press("Control+k");
      await page.getByRole("dialog").waitFor();
    },
    closeDialogs,
  ],
  [
    "account menu",
    (page) =>
      page
        .getByRole("button", { name: /^Account menu for/ })
        .click()
        .then(() => page.getByRole("menu").waitFor()),
    (page) => page.keyboard.press("Escape"),
  ],
  [
    "assistant dock",
    async (page) => {
      await toGame(page, "lantern");
      await fromAccountMenu(page, "Ask Orlume");
      await dialog("Ask Orlume")(page);
    },
    async (page) => {
      await page
        .getByRole("dialog", { name: "Ask Orlume" })
        .getByRole("button", { name: /^Close/ })
        .first()
        .click();
      await page.getByRole("dialog", { name: "Ask Orlume" }).waitFor({ state: "detached" });
    },
  ],
  [
    "purchase prompt",
    async (page) => {
      await page.evaluate(() =>
        window.__fake.status({ state: "game_checkout", checkout: { revision: 9, prompt: window.__prompt } }),
      );
      // The confirm arms 0.7 s after the dialog appears and fades in then: measured before, it would
      // arm and fade in the middle of the measuring.
      await page.getByRole("dialog", { name: "Lamp oil" }).locator("button.primary:enabled").first().waitFor();
    },
    async (page) => {
      await page.evaluate(() =>
        window.__fake.status({ state: "game_checkout", checkout: { revision: 10, prompt: null } }),
      );
      await page.getByRole("dialog", { name: "Lamp oil" }).waitFor({ state: "detached" });
    },
  ],
];

const SIGNED_OUT_VIEWS = [
  ["home, signed out", (page) => page.locator(".store-home").waitFor()],
  [
    "sign-in dialog",
    async (page) => {
      await page.getByRole("button", { name: "Sign in", exact: true }).first().click();
      await page.getByRole("dialog").waitFor();
    },
    closeDialogs,
  ],
];

const PROMPT = purchasePrompt({ id: "prompt-tour", requestId: "request-tour" });

/**
 * What some views hold besides the layout check's general rules, by view name (layout-check.mjs runs them):
 * `inSight`, the control the view is for, wholly in the viewport as the view first shows it; `once`, a
 * text drawn exactly once `within` a part of the page; `row`, controls side by side on one row.
 */
export const VIEW_RULES = {
  conversation: { inSight: ".social-thread .social-composer textarea" },
  "assistant dock": { inSight: ".assistant-dock textarea" },
  "pending purchase": {
    once: { text: "$3.49", within: ".game-action-box" },
    row: ".sparks-purchase-area button",
  },
};

/** The worlds: each `scenario` is openPage's; `ready(page)` runs once the page is up. */
export const WORLDS = [
  {
    name: "signed in",
    views: SIGNED_IN_VIEWS,
    scenario: {
      connect: connectedWith(demoLibrary()),
      withCommandsNotYetBuilt: true,
      store: { frontPage: "served" },
      game: {},
      shop: {},
      library: { ...structuredClone(DEMO_WORLD), desktop: { openAtLogin: true, notifications: true } },
      social: {},
      ideas: { mine: ["idea-2"] },
      account: accountWorld(),
      argument: { prompt: PROMPT, player: PLAYER.userId },
      prepare: ({ prompt, player }) => {
        window.__prompt = prompt;
        window.__player = player;
      },
    },
    ready: async (page) => {
      await page.locator(".store-home").waitFor();
      await page.evaluate(quietAssistant, availableAssistant(PLAYER.userId));
      // The paid game "signal" for sale: a buy opens its payment view and leaves the purchase pending.
      await sellGame(page, { player: PLAYER.userId, revision: REVISION, gameId: "game-signal", amountMinor: 349 });
      await installWallet(page, { player: PLAYER.userId, revision: REVISION });
    },
  },
  {
    name: "signed out",
    views: SIGNED_OUT_VIEWS,
    scenario: {
      connect: ["web_games", "connecting", "connected"].map((state) => {
        const status = statusFixture(state);
        if (state === "connected") status.account = { revision: 1, status: "signed_out", player: null, problem: null };
        return status;
      }),
      withCommandsNotYetBuilt: true,
      store: {},
    },
    ready: (page) => page.locator(".store-home").waitFor(),
  },
];
