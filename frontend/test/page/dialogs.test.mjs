// Every dialog the player can open closes on Escape and gives the focus back to what opened it: one
// table over all of them, in one page of one world (signed in unless a row says otherwise).

import assert from "node:assert/strict";
import { PLAYER } from "./harness.mjs";
import { accountReporter, onePageTable, PLAYER_WORLD, toGame as showGame, toPage } from "./one-page-table.mjs";

const BO = { id: "player-bo", displayName: "Bo", handle: "bo_plays" };
const WORLD = {
  ...PLAYER_WORLD,
  social: { friends: [{ player: BO, presence: { state: "online" } }] },
  ideas: { mine: ["idea-2"] },
};
const inMain = (page) => page.locator("#main-content");

/** Shows the player's own idea, "Idea number 2". */
async function showIdea(page) {
  await toPage(page, "ideas");
  await page.getByRole("button", { name: "Open idea: Idea number 2" }).click();
  await page.locator(".idea-page h1", { hasText: "Idea number 2" }).waitFor();
}

/** Shows the assistant's pill: the account menu opens the dock, and "Minimize" folds it to the pill. */
async function showAssistantPill(page) {
  await toPage(page, "home");
  const pill = page.getByRole("button", { name: "Open Ask Orlume" });
  if (await pill.isVisible()) return;
  await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).click();
  await page.getByRole("menuitem", { name: "Ask Orlume" }).click();
  await page.getByRole("button", { name: "Minimize Ask Orlume" }).click();
  await pill.waitFor();
}

/**
 * Each row: the dialog's name (and its `role` when not "dialog"), how the player reaches the page it
 * opens from (`reach`), and the control that opens it (`opener`, a locator). `signedOut` rows sign the
 * player out first; a row with `dismiss` closes the dialog its own way instead of with Escape, and
 * names its case in `name`.
 */
const DIALOGS = [
  {
    dialog: "Search Orlume Games",
    reach: (page) => toPage(page, "home"),
    opener: (page) => page.getByRole("button", { name: "Search games" }),
  },
  {
    dialog: "Hint Pack",
    reach: async (page) => {
      await toPage(page, "shop");
      await page.getByRole("heading", { name: "Shop", exact: true }).waitFor();
    },
    opener: (page) => inMain(page).getByRole("button", { name: "Hint Pack", exact: true }),
  },
  {
    dialog: "Night Shift",
    reach: async (page) => {
      await showGame(page, "game-lantern");
      await page
        .getByRole("region", { name: "Content for this game" })
        .getByRole("button", { name: "Browse all" })
        .click();
    },
    opener: (page) => inMain(page).getByRole("button", { name: "Buy Night Shift for 200 Sparks" }),
  },
  {
    dialog: "Hollow Bell updates",
    reach: (page) => showGame(page, "game-hollow"),
    opener: (page) =>
      page
        .getByRole("region", { name: "Recent events and announcements" })
        .getByRole("button", { name: "See all updates" }),
  },
  {
    dialog: "Hollow Bell · 1 / 4",
    reach: (page) => showGame(page, "game-hollow"),
    opener: (page) => page.getByRole("button", { name: "Open Hollow Bell media full screen" }),
  },
  {
    dialog: "Report game",
    reach: (page) => showGame(page, "game-hollow"),
    opener: (page) => page.getByRole("button", { name: "Report this game" }),
  },
  {
    dialog: "Play Meadow Keeper",
    reach: async (page) => {
      await toPage(page, "mods");
      await page.getByRole("button", { name: "View Meadow Keeper" }).click();
    },
    opener: (page) => inMain(page).getByRole("button", { name: "Play", exact: true }),
  },
  {
    dialog: "Add friend",
    reach: (page) => toPage(page, "friends"),
    opener: (page) => inMain(page).getByRole("button", { name: "Add friend" }).first(),
  },
  {
    dialog: "Bo",
    reach: (page) => toPage(page, "friends"),
    opener: (page) => inMain(page).getByRole("button", { name: "Player options for Bo" }),
  },
  {
    dialog: "New message",
    reach: (page) => toPage(page, "messages"),
    opener: (page) => inMain(page).getByRole("button", { name: "New message" }).first(),
  },
  {
    dialog: "Invite friends",
    reach: (page) => toPage(page, "party"),
    opener: (page) => inMain(page).getByRole("button", { name: "Invite friends" }),
  },
  {
    dialog: "Quit Orlume Games?",
    reach: (page) => toPage(page, "home"),
    // Ctrl+Q asks from wherever the focus is: here, the header's palette trigger.
    opener: (page) => page.getByRole("button", { name: "Search games" }),
    open: (page) => page.keyboard.press("Control+q"),
  },
  {
    dialog: "Ask Orlume",
    reach: showAssistantPill,
    opener: (page) => page.getByRole("button", { name: "Open Ask Orlume" }),
  },
  {
    dialog: "Ask Orlume",
    name: "Ask Orlume, minimized",
    reach: showAssistantPill,
    opener: (page) => page.getByRole("button", { name: "Open Ask Orlume" }),
    dismiss: (page) => page.getByRole("button", { name: "Minimize Ask Orlume" }).click(),
  },
  ...[
    { dialog: "Edit your idea", button: "Edit" },
    { dialog: "Delete this idea?", button: "Delete", role: "alertdialog" },
  ].map(({ button, ...row }) => ({
    ...row,
    reach: showIdea,
    opener: (page) => page.locator(".idea-pills").getByRole("button", { name: button }),
  })),
  {
    dialog: "Link a game you already made",
    reach: showIdea,
    opener: (page) => inMain(page).getByRole("button", { name: "Made it since this was posted? Link your game" }),
  },
  {
    // The native side announces the payment view; Escape asks it to close the view, which it does.
    dialog: "Secure payment",
    reach: async (page) => {
      await toPage(page, "library");
      await page.evaluate(() => {
        window.__fake.reply("desktop_checkout_mount", null);
        window.__fake.script("desktop_checkout_close", () => {
          setTimeout(() => window.__fake.emit("desktop-checkout", null));
          return null;
        });
      });
    },
    opener: (page) => page.getByRole("banner").getByRole("button", { name: /^Sparks balance/ }),
    open: async (page) => {
      const revision = await account(page, true);
      await page.evaluate(
        ([player, accountRevision]) =>
          window.__fake.emit("desktop-checkout", {
            id: 9,
            playerId: player,
            accountRevision,
            orderId: "spo_9",
            browserRequired: false,
          }),
        [PLAYER.userId, revision],
      );
    },
  },
  {
    dialog: "Sign in",
    signedOut: true,
    reach: (page) => toPage(page, "home"),
    opener: (page) => page.getByRole("banner").getByRole("button", { name: "Sign in", exact: true }),
  },
];

const account = accountReporter();

onePageTable("every dialog closes on Escape and gives the focus back to its opener", DIALOGS, {
  world: WORLD,
  name: (row) => row.name ?? row.dialog,
  async run(page, row) {
    await account(page, !row.signedOut);
    await row.reach(page);
    const opener = row.opener(page);
    await opener.focus();
    if (row.open) await row.open(page);
    else await opener.click();
    const dialog = page.getByRole(row.role ?? "dialog", { name: row.dialog });
    await dialog.waitFor();
    if (row.dismiss) await row.dismiss(page);
    else await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached", timeout: 3000 }).catch(() => assert.fail("it stayed open"));
    await page
      .waitForFunction((element) => document.activeElement === element, await opener.elementHandle(), {
        timeout: 3000,
      })
      .catch(async () =>
        assert.fail(
          `the focus went to ${await page.evaluate(() => document.activeElement?.outerHTML.slice(0, 80) ?? "nothing")}`,
        ),
      );
  },
});
