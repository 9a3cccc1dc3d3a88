// Tables of cases walked in one page of one world: the world most of them share (connected and signed in
// over the fixture catalogue, the shop, the game page and a small social world), the player's roads by
// link, the account as the daemon reports it, and `onePageTable`, a test a row in one reused page.

import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { openPage, PLAYER, servePages, statusFixture, waitForRoute } from "./harness.mjs";

export const PLAYER_WORLD = Object.freeze({
  connect: ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture),
  withCommandsNotYetBuilt: true,
  store: {},
  game: {},
  shop: {},
  social: {},
  library: { desktop: { openAtLogin: false, notifications: true } },
  // Signing in again needs no onboarding: the player has done it, with notifications on.
  prepare: () => {
    window.__fake.reply("desktop_onboarding", {
      userId: "player-demo",
      profile: { handle: "demo", displayName: "Demo Player", version: 1, needsProfileSetup: false },
      ageBand: "adult",
    });
    window.__fake.reply("desktop_sign_out", null);
  },
});

/** Opens a page by link, from wherever the player is. */
export const toPage = (page, name) =>
  page.evaluate((target) => {
    window.__fake.pendingLink = { kind: "page", page: target };
    window.__fake.emit("desktop-link");
  }, name);

/** Opens a game's page by link, from wherever the player is, and waits for its title. */
export async function toGame(page, game) {
  await page.evaluate((reference) => {
    window.__fake.pendingLink = { kind: "game", game: reference };
    window.__fake.emit("desktop-link");
  }, game);
  await waitForRoute(page, { page: "discover", game, via: "link" });
  await page.locator(".game-page .game-title-row h1").waitFor();
}

/**
 * Pushes the account as the daemon reports a sign-in or a sign-out, at a revision above the last;
 * answers that revision.
 */
export function accountReporter() {
  let revision = 10;
  return async (page, signedIn) => {
    const next = (revision += 1);
    await page.evaluate(
      ([player, on, reported]) =>
        window.__fake.status({
          state: "account",
          account: {
            revision: reported,
            status: on ? "signed_in" : "signed_out",
            player: on ? player : null,
            problem: null,
          },
        }),
      [PLAYER, signedIn, next],
    );
    return next;
  };
}

/**
 * One test per row, each named `name(row)`, all in one page of `world` opened once (signed in at the
 * start): `run(page, row)` walks the row, and no row may raise a page error.
 */
export function onePageTable(title, rows, { world = PLAYER_WORLD, name, run }) {
  describe(title, () => {
    const pages = servePages();
    let opened;
    before(async () => {
      opened = await openPage(pages.browser.context, `${pages.server.origin}/`, world);
      await opened.page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    });
    for (const row of rows) {
      it(name(row), async () => {
        const { page, problems } = opened;
        const errors = problems.errors.length;
        await run(page, row);
        assert.deepEqual(problems.errors.slice(errors), [], "page errors");
      });
    }
  });
}
