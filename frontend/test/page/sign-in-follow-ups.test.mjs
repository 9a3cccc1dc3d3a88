// What a signed-out player asked for happens once they sign in: every sign-in request that carries a
// follow-up, as one table in one page of one world. Each row: where the player is, what they press, the
// sign-in dialog's title, and what shows or is sent once the daemon reports them signed in.

import assert from "node:assert/strict";
import { PLAYER, waitForRoute } from "./harness.mjs";
import { accountReporter, onePageTable, toGame as showGame, toPage } from "./one-page-table.mjs";

const titleActions = (page) => page.locator(".game-title-actions");
/** The game-page changes sent since the first `from` calls, by action kind. */
const marksSent = (page, from) =>
  page.evaluate(
    (start) =>
      window.__fake.calls
        .slice(start)
        .filter((call) => call.command === "desktop_game_page" && call.args.action.kind !== "read")
        .map((call) => call.args.action),
    from,
  );

/** A follow-up that sends one game-page change, `action`. */
const sendsMark = (action) => async (page, from) => {
  await page.waitForFunction(
    ([start, kind]) => window.__fake.calls.slice(start).some((call) => call.args.action?.kind === kind),
    [from, action.kind],
  );
  assert.deepEqual(await marksSent(page, from), [action]);
};

const FOLLOW_UPS = [
  {
    follow: "saves the game",
    reach: (page) => showGame(page, "game-hollow"),
    press: (page) => titleActions(page).getByRole("button", { name: "Save", exact: true }).click(),
    title: "Sign in to save games",
    then: sendsMark({ kind: "save", saved: true }),
  },
  {
    follow: "saves the game shown on the home page",
    reach: (page) => toPage(page, "home"),
    press: (page) =>
      page
        .getByRole("region", { name: "Explore Orlume games" })
        .getByRole("button", { name: /^Save / })
        .click(),
    title: "Sign in to save games",
    then: sendsMark({ kind: "save", saved: true }),
  },
  {
    follow: "plays the game",
    reach: (page) => showGame(page, "game-orbit"),
    press: (page) => page.locator(".action-primary", { hasText: "Play" }).click(),
    title: "Sign in to play",
    // Orbit Garden plays on the web: the signed-in player's play goes out, once.
    then: async (page, from) => {
      await page.waitForFunction(
        (start) => window.__fake.calls.slice(start).some((call) => call.command === "desktop_play_web_game"),
        from,
      );
      const plays = await page.evaluate(
        (start) =>
          window.__fake.calls
            .slice(start)
            .filter((call) => call.command === "desktop_play_web_game")
            .map((call) => call.args),
        from,
      );
      assert.deepEqual(plays, [{ playerId: PLAYER.userId, gameId: "game-orbit" }]);
    },
  },
  {
    follow: "likes the game",
    reach: (page) => showGame(page, "game-hollow"),
    press: (page) =>
      titleActions(page)
        .getByRole("button", { name: /^Like Hollow Bell/ })
        .click(),
    title: "Sign in to like games",
    then: sendsMark({ kind: "like", liked: true }),
  },
  {
    follow: "opens the report dialog",
    reach: (page) => showGame(page, "game-hollow"),
    press: (page) => page.getByRole("button", { name: "Report this game" }).click(),
    title: "Sign in to report this game",
    then: async (page) => {
      const dialog = page.getByRole("dialog", { name: "Report game" });
      await dialog.waitFor();
      await page.keyboard.press("Escape");
      await dialog.waitFor({ state: "detached" });
    },
  },
  {
    follow: "opens the discovery queue",
    reach: (page) => toPage(page, "home"),
    press: (page) =>
      page
        .getByRole("region", { name: "Explore your discovery queue" })
        .getByRole("button", { name: "Sign in", exact: true })
        .click(),
    title: "Sign in to explore your queue",
    then: (page) => waitForRoute(page, { page: "queue" }),
  },
  {
    follow: "shows the mod's play dialog",
    reach: async (page) => {
      await toPage(page, "mods");
      await page.getByRole("button", { name: "View Meadow Keeper" }).click();
    },
    press: (page) => page.locator("#main-content").getByRole("button", { name: "Play", exact: true }).click(),
    title: "Sign in to play Meadow Keeper",
    then: async (page) => {
      const dialog = page.getByRole("dialog", { name: "Play Meadow Keeper" });
      await dialog.waitFor();
      await page.keyboard.press("Escape");
      await dialog.waitFor({ state: "detached" });
    },
  },
];

const account = accountReporter();

onePageTable("a sign-in's follow-up happens once the player is signed in", FOLLOW_UPS, {
  name: (row) => row.follow,
  async run(page, row) {
    await account(page, false);
    await page.getByRole("banner").getByRole("button", { name: "Sign in", exact: true }).waitFor();
    await row.reach(page);
    await row.press(page);
    const dialog = page.getByRole("dialog", { name: row.title });
    await dialog.waitFor();
    const from = await page.evaluate(() => window.__fake.calls.length);
    await account(page, true);
    await dialog.waitFor({ state: "detached" });
    await row.then(page, from);
  },
});
