// Every view and dialog of the main page, in the light and the dark theme, checked with axe-core: no
// violation of impact "serious" or "critical". One page per world is reused for all its views; the
// counts per view (every impact) are printed for the record.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { describe, it } from "node:test";
import { openPage, servePages, statusFixture } from "./harness.mjs";
import { DEMO_WORLD, demoLibrary } from "./library-demo.mjs";
import { connectedWith } from "./library-states.mjs";

// Rules that cannot hold for this page, each with its reason (none so far: every rule applies).
const NOT_APPLICABLE = {};

// axe-core runs inside the page, put there once per page: the page has no frames to reach, and
// Playwright's builder (a partial run per frame, finished in a fresh blank tab, the library injected
// anew each time) costs about four times the browser's CPU for the same rules and findings.
const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

async function analyze(page) {
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(AXE_SOURCE);
  return page.evaluate(
    (disabled) =>
      window.axe.run(document, { rules: Object.fromEntries(disabled.map((rule) => [rule, { enabled: false }])) }),
    Object.keys(NOT_APPLICABLE),
  );
}

const openLink = (page, link) =>
  page.evaluate((pending) => {
    window.__fake.pendingLink = pending;
    window.__fake.emit("desktop-link");
  }, link);
const toPage = async (page, name) => {
  await openLink(page, { kind: "page", page: name });
  await page.locator(`main[data-page="${name}"]`).waitFor();
};
const closeDialogs = async (page) => {
  await page.keyboard.press("Escape");
  await page
    .locator("dialog[open]")
    .waitFor({ state: "detached" })
    .catch(() => undefined);
};

/**
 * The signed-in player's views and dialogs: [name, how to reach it, how to leave it]. Each page is
 * reached the way a link from outside reaches it.
 */
const SIGNED_IN = [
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
    "game page",
    (page) =>
      openLink(page, { kind: "game", game: "hollow" }).then(() =>
        page.locator(".game-page .game-action-box").waitFor(),
      ),
  ],
  [
    "report dialog",
    async (page) => {
      await page.getByRole("button", { name: "More options" }).click();
      await page.getByRole("menuitem", { name: /^Report/ }).click();
      await page.getByRole("dialog").waitFor();
    },
    closeDialogs,
  ],
  ["upcoming", (page) => toPage(page, "upcoming")],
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
  ["sparks", (page) => toPage(page, "sparks")],
  ["shop", (page) => toPage(page, "shop")],
  ["friends", (page) => toPage(page, "friends")],
  ["party", (page) => toPage(page, "party")],
  ["messages", (page) => toPage(page, "messages")],
  ["inbox", (page) => toPage(page, "inbox")],
  ["ideas", (page) => toPage(page, "ideas")],
  ["mods", (page) => toPage(page, "mods")],
  [
    "mod prompt dialog",
    async (page) => {
      await page.getByRole("button", { name: "View Meadow Keeper" }).click();
      await page.getByRole("button", { name: "Play", exact: true }).click();
      await page.getByRole("dialog", { name: "Play Meadow Keeper" }).waitFor();
    },
    closeDialogs,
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

const SIGNED_OUT = [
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

const PROMPT = {
  id: "prompt-axe",
  playerId: "player-demo",
  gameId: "game-lantern",
  gameName: "Lantern Circuit",
  gamePid: 4242,
  requestId: "request-axe",
  version: 1,
  state: "awaiting_approval",
  expiresAt: "2099-12-31T23:59:59Z",
  lines: [{ name: "Lamp oil", quantity: 1, unitSparks: 15, lineSparks: 15 }],
  totalSparks: 15,
  balance: 250,
  errorCode: null,
  decided: false,
  problem: null,
};

async function violations(page) {
  // Colours are measured once every transition has ended: a button caught mid-fade reads as too faint.
  await page.waitForFunction(() =>
    document
      .getAnimations()
      .every((animation) => !(animation instanceof CSSTransition) || animation.playState === "finished"),
  );
  const result = await analyze(page);
  return result.violations;
}

describe("accessibility of every view and dialog in both themes", () => {
  const pages = servePages();
  const counts = [];

  const worlds = [
    {
      name: "signed in",
      views: SIGNED_IN,
      connect: connectedWith(demoLibrary()),
      extra: {
        library: { ...structuredClone(DEMO_WORLD), desktop: { openAtLogin: true, notifications: true } },
        social: {},
        ideas: {},
      },
    },
    {
      name: "signed out",
      views: SIGNED_OUT,
      connect: ["web_games", "connecting", "connected"].map((state) => {
        const status = statusFixture(state);
        if (state === "connected") status.account = { revision: 1, status: "signed_out", player: null, problem: null };
        return status;
      }),
      extra: {},
    },
  ];

  for (const world of worlds) {
    it(`has no serious or critical violation, ${world.name}`, async () => {
      const { page, problems } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
        connect: world.connect,
        withCommandsNotYetBuilt: true,
        store: {},
        game: {},
        ...world.extra,
        argument: PROMPT,
        prepare: (prompt) => {
          window.__prompt = prompt;
        },
      });
      const found = [];
      for (const [name, reach, leave] of world.views) {
        await reach(page);
        for (const theme of ["light", "dark"]) {
          await page.emulateMedia({ colorScheme: theme });
          await page.waitForFunction((wanted) => document.documentElement.dataset.theme === wanted, theme);
          const all = await violations(page);
          const grave = all.filter((violation) => violation.impact === "serious" || violation.impact === "critical");
          counts.push({
            view: name,
            theme,
            all: all.reduce((sum, violation) => sum + violation.nodes.length, 0),
            grave: grave.length,
          });
          for (const violation of grave)
            found.push(
              `${name} (${theme}): ${violation.id} — ${violation.nodes
                .map((node) => node.target.join(" "))
                .slice(0, 3)
                .join(", ")}`,
            );
        }
        await leave?.(page);
      }
      assert.deepEqual(found, []);
      assert.deepEqual(problems.errors, []);
      await page.close();
    });
  }

  it("prints the counts per view", () => {
    for (const { view, theme, all, grave } of counts)
      console.log(`axe ${view} [${theme}]: ${all} nodes with violations, ${grave} serious or critical`);
  });
});
