// A player's paths across the store, the game page, the library, the party and the mods page, on the
// fake host: what shows at each step and what the page sent for it.

import assert from "node:assert/strict";
import { purchasePrompt, READY_INSTALLER } from "./fixture-records.mjs";
import { PLAYER, statusFixture, waitForRoute } from "./harness.mjs";
import { goBack, journeyTable, mainNav } from "./journey.mjs";
import { connectedWith, libraryItem, librarySnapshot } from "./library-states.mjs";

/** The connected statuses on `target`, signed in or out. */
function connectedOn(target, { signedIn = true } = {}) {
  return ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => {
    const status = statusFixture(state);
    if (state === "connected") {
      status.library.target = target;
      if (!signedIn) status.account = { revision: 1, status: "signed_out", player: null, problem: null };
    }
    return status;
  });
}

const gridTitles = (page) => page.locator(".store-game-grid .game-card-title").allTextContents();
const indexSearch = (page) => page.getByRole("searchbox", { name: "Search games" });
const pressed = (page, group) => page.getByRole("group", { name: group }).locator("[aria-pressed=true]").textContent();
const openLink = (page, link) =>
  page.evaluate((pending) => {
    window.__fake.pendingLink = pending;
    window.__fake.emit("desktop-link");
  }, link);

/** The index's whole answer for the current filters: every page read, so the count no longer says "loaded". */
async function settledGrid(page) {
  await page.waitForFunction(() => {
    const count = document.querySelector(".store-index-count")?.textContent ?? "";
    return count !== "" && !count.endsWith("loaded");
  });
  return gridTitles(page);
}

/** Presses Tab until the focused element is named `name`; fails after `limit` presses. */
async function tabTo(page, name, limit = 80) {
  for (let press = 0; press < limit; press += 1) {
    await page.keyboard.press("Tab");
    const focused = await page.evaluate(() => {
      const element = document.activeElement;
      return element ? (element.getAttribute("aria-label") ?? element.textContent ?? "").trim() : "";
    });
    if (focused === name) return;
  }
  throw new Error(`no focus reached "${name}"`);
}

/** The focused element's name, and whether it shows its focus. */
const focus = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    return {
      name: (element?.getAttribute("aria-label") ?? element?.textContent ?? "").trim(),
      visible: element?.matches(":focus-visible") ?? false,
      inDialog:
        element?.closest("dialog[open]")?.getAttribute("aria-labelledby") ??
        element?.closest("dialog[open]")?.className ??
        null,
    };
  });

const PROMPT = purchasePrompt({ id: "prompt-keys", requestId: "request-keys" });

const ONBOARDED = {
  userId: PLAYER.userId,
  profile: { handle: null, displayName: "Player", version: 1, needsProfileSetup: false },
  ageBand: "adult",
};
const ME = { id: PLAYER.userId, displayName: "Demo Player", handle: "demo" };
const BO = { id: "player-bo", displayName: "Bo", handle: "bo_plays" };

/** The artwork paths of the catalogue's first two games, in the order a card or hero may show them. */
const FIRST_PAGE_ART = ["game-lantern", "game-orbit"].flatMap((id) =>
  ["key", "tall", "wide", "cover"].map((name) => `art/${id}/${name}.png`),
);
const artworkRequests = (page) =>
  page.evaluate(() =>
    window.__fake.calls.filter((call) => call.command === "desktop_artwork").map((call) => call.args.path),
  );

journeyTable("journeys through the store, the library and the mods", [
  {
    name: "coming online away from the store reads the first catalogue page and its artwork ahead, and Games opens with them",
    world: {
      connect: ["web_games", "connecting"].map(statusFixture),
      withCommandsNotYetBuilt: true,
      store: { pageSize: 2 },
    },
    steps: [
      {
        step: "opens the settings while the client is still connecting",
        act: (page) => openLink(page, { kind: "settings" }),
        see: (page) => waitForRoute(page, { page: "settings" }),
        sent: { desktop_catalog: [], desktop_artwork: [] },
      },
      {
        step: "comes online there: the first page and every artwork of its games are fetched",
        act: (page) => page.evaluate((status) => window.__fake.status(status), statusFixture("connected")),
        see: (page) => page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor(),
        sent: { desktop_catalog: [{}], desktop_artwork: FIRST_PAGE_ART.map((path) => ({ path })) },
      },
      {
        step: "opens Games: its first cards show the artwork fetched ahead, asked for no second time",
        act: (page) => mainNav(page, "Games").click(),
        see: async (page) => {
          await page.locator(".store-game-grid").getByRole("button", { name: "View Lantern Keeper" }).waitFor();
          const requests = await artworkRequests(page);
          assert.deepEqual(
            FIRST_PAGE_ART.map((path) => requests.filter((asked) => asked === path).length),
            FIRST_PAGE_ART.map(() => 1),
          );
        },
      },
    ],
  },
  {
    name: "the games index keeps its search, sort and chips across a game, and a tag returns to it",
    world: { connect: connectedOn("macos-arm64"), withCommandsNotYetBuilt: true, store: { pageSize: 8 }, game: {} },
    steps: [
      { step: "opens the store's home", see: (page) => page.locator(".store-home").waitFor() },
      {
        step: "opens Games",
        act: (page) => mainNav(page, "Games").click(),
        see: async (page) => {
          await waitForRoute(page, { page: "discover" });
          await page.getByRole("heading", { name: "All games", level: 1 }).waitFor();
        },
        // The shelf in development is read as the index opens, ready for the first keystroke of a search.
        sent: { desktop_catalog: [{ shelf: "in_development" }] },
      },
      {
        step: "searches, sorts by name and picks the Mac and Specials chips",
        act: async (page) => {
          await page.getByRole("combobox", { name: "Sort by" }).selectOption("name");
          await indexSearch(page).fill("e");
          await page.getByRole("group", { name: "Platform" }).getByRole("button", { name: "Mac" }).click();
          await page.getByRole("group", { name: "Price" }).getByRole("button", { name: "Specials" }).click();
        },
        see: async (page, memo) => {
          memo.titles = await settledGrid(page);
          assert.ok(memo.titles.length > 1, memo.titles.join(", "));
          assert.deepEqual(
            memo.titles,
            [...memo.titles].sort((a, b) => a.localeCompare(b)),
            "sorted by name",
          );
        },
        // A search walks the whole catalogue, page after page.
        sent: {
          desktop_catalog: [{ cursor: "page-1" }, { cursor: "page-2" }, { cursor: "page-3" }, { cursor: "page-4" }],
        },
      },
      {
        step: "opens the first game",
        act: (page, memo) =>
          page
            .locator(".store-game-grid")
            .getByRole("button", { name: `View ${memo.titles[0]}` })
            .click(),
        see: (page, memo) =>
          page.locator(".game-page").getByRole("heading", { name: memo.titles[0], level: 1 }).waitFor(),
        sent: { desktop_game_detail: [{ game: "game-rally", playerId: PLAYER.userId }] },
      },
      {
        step: "goes back to the index as it was",
        act: goBack,
        see: async (page, memo) => {
          await waitForRoute(page, { page: "discover" });
          assert.equal(await indexSearch(page).inputValue(), "e");
          assert.equal(await page.getByRole("combobox", { name: "Sort by" }).inputValue(), "name");
          assert.equal(await pressed(page, "Platform"), "Mac");
          assert.equal(await pressed(page, "Price"), "Specials");
          assert.deepEqual(await settledGrid(page), memo.titles);
        },
      },
      {
        step: "opens the game again and chooses its first tag",
        act: async (page, memo) => {
          await page
            .locator(".store-game-grid")
            .getByRole("button", { name: `View ${memo.titles[0]}` })
            .click();
          const crumbs = page.locator(".game-page").getByRole("navigation", { name: "Breadcrumb" }).getByRole("button");
          await crumbs.nth(1).waitFor();
          memo.tag = await crumbs.nth(1).textContent();
          await crumbs.nth(1).click();
        },
        see: async (page, memo) => {
          await waitForRoute(page, { page: "discover" });
          await page.getByRole("button", { name: `Remove ${memo.tag} filter` }).waitFor();
          assert.equal(await indexSearch(page).inputValue(), "e", "the search stays");
          const tagged = await settledGrid(page);
          assert.ok(tagged.includes(memo.titles[0]), tagged.join(", "));
          assert.ok(
            tagged.every((title) => memo.titles.includes(title)),
            "the other filters still apply",
          );
        },
      },
      {
        step: "goes back past the index to home: the tag added no page of its own",
        act: goBack,
        see: (page) => waitForRoute(page, { page: "home" }),
      },
    ],
  },
  {
    name: "the library shows a saved game beyond the catalogue pages, its game view, and play together where the client cannot play",
    world: {
      connect: connectedWith(
        librarySnapshot(
          1,
          [libraryItem({ gameId: "game-ember", title: "Ember Trail", installedSize: 900 * 1024 ** 2 })],
          { target: "macos-amd64" },
        ),
      ),
      withCommandsNotYetBuilt: true,
      // Neither the library's game nor the saved one is on the catalogue pages.
      store: { unlisted: ["game-ember", "game-signal"] },
      game: {},
      // Notifications already on: the one-time offer does not stand in for the pages.
      library: {
        saved: { gameIds: ["game-signal"], accountGameIds: [] },
        desktop: { openAtLogin: false, notifications: true },
      },
      social: {
        party: {
          id: "party-1",
          leaderId: BO.id,
          memberLimit: 8,
          version: 3,
          locked: false,
          members: [
            { player: BO, joinedOrder: 1, inActivityGame: true },
            { player: ME, joinedOrder: 2, inActivityGame: false },
          ],
          activity: { gameId: "game-lantern", gameTitle: "Lantern Keeper" },
        },
      },
    },
    steps: [
      {
        step: "opens the library's saved games",
        act: async (page) => {
          await mainNav(page, "Library").click();
          await page.locator(".library-grid").waitFor();
          await page.getByRole("button", { name: "Saved", exact: true }).click();
        },
        see: (page) => page.locator(".library-extras-grid").getByRole("button", { name: "View Lost Signal" }).waitFor(),
        sent: {
          desktop_saved_games: [{ playerId: PLAYER.userId }],
          desktop_game_detail: [{ game: "game-signal", playerId: PLAYER.userId }],
        },
      },
      {
        step: "opens its own game's view, with the genre and description its detail gives",
        act: async (page) => {
          await page.getByRole("button", { name: "All games", exact: true }).click();
          await page.locator(".library-grid").getByRole("button", { name: "View Ember Trail" }).click();
        },
        see: async (page) => {
          await page.locator(".library-game").getByRole("heading", { name: "Ember Trail", level: 1 }).waitFor();
          await page.locator(".library-game .lead").getByText("Roguelike").waitFor();
          await page.getByRole("heading", { name: "About this game" }).waitFor();
          assert.equal(await page.locator(".library-rail").getByText("Genre").count(), 1);
        },
      },
      {
        step: "lets the game hear the microphone",
        act: async (page) => {
          const microphone = page.getByRole("switch", { name: "Microphone" });
          await microphone.waitFor();
          assert.equal(await microphone.isChecked(), false);
          await microphone.click();
        },
        see: (page) => page.getByText("The game can hear you while you play.").waitFor(),
        sent: {
          desktop_social: [
            {
              playerId: PLAYER.userId,
              action: { kind: "set_game_microphone", gameId: "game-ember", on: true, expectedRevision: 1 },
            },
          ],
        },
      },
      {
        step: "joins the party's game, which this computer cannot run: its page opens instead of an install",
        act: async (page) => {
          await openLink(page, { kind: "page", page: "party" });
          await page.getByRole("button", { name: "Join Lantern Keeper" }).click();
        },
        see: (page) => waitForRoute(page, { page: "home", game: "game-lantern" }),
        sent: { desktop_install: [], desktop_download: [] },
      },
    ],
  },
  {
    name: "signed out, a paid game asks to sign in to buy with its price, and a free game installs once signed in",
    world: {
      connect: connectedOn("macos-arm64", { signedIn: false }),
      withCommandsNotYetBuilt: true,
      store: {},
      game: {},
    },
    steps: [
      {
        step: "opens a paid game",
        act: async (page) => {
          await page.locator(".store-home").waitFor();
          await openLink(page, { kind: "game", game: "hollow" });
        },
        see: async (page) => {
          await page.locator(".game-action-box").getByRole("button", { name: "Buy $6.49" }).waitFor();
          assert.equal(await page.locator(".game-action-box .discount-chip").textContent(), "−50%");
          assert.equal(await page.locator(".game-action-box s").textContent(), "$12.99");
        },
      },
      {
        step: "presses Buy and leaves the sign-in dialog with Escape",
        act: async (page) => {
          await page.locator(".game-action-box").getByRole("button", { name: "Buy $6.49" }).click();
          await page.getByRole("dialog", { name: "Sign in to buy this" }).waitFor();
          await page.keyboard.press("Escape");
        },
        see: (page) => page.getByRole("dialog").waitFor({ state: "detached" }),
        sent: { desktop_game_purchase: [] },
      },
      {
        step: "opens a free game and presses Install game",
        act: async (page) => {
          await openLink(page, { kind: "game", game: "arena" });
          await page.locator(".game-action-box").getByRole("button", { name: "Install game" }).click();
        },
        see: (page) => page.getByRole("dialog", { name: "Sign in to play" }).waitFor(),
        sent: { desktop_install: [] },
      },
      {
        step: "signs in: the install it asked for starts",
        act: async (page) => {
          await page.evaluate((onboarded) => {
            window.__fake.reply("desktop_onboarding", onboarded);
            window.__fake.reply("desktop_preferences", { openAtLogin: false, notifications: true });
          }, ONBOARDED);
          await page.evaluate(
            (player) =>
              window.__fake.status({
                state: "account",
                account: { revision: 2, status: "signed_in", player, problem: null },
              }),
            PLAYER,
          );
        },
        sent: {
          desktop_install: [{ gameId: "game-arena", title: "Pocket Arena", artwork: "art/game-arena/tall.png" }],
        },
      },
    ],
  },
  {
    name: "the mods installer's first read fails, Continue tries again, and the Manage menu closes on a press outside",
    world: {
      connect: connectedWith(librarySnapshot(1, [], { target: "windows-amd64" })),
      withCommandsNotYetBuilt: true,
      prepare: (installer) => {
        window.__fake.rejectOnce("desktop_mod", "QuillMere refused the request.");
        window.__fake.script("desktop_mod", () => installer);
      },
      argument: READY_INSTALLER,
    },
    steps: [
      {
        step: "opens QuillMere's page",
        act: (page) =>
          openLink(page, { kind: "page", page: "mods" }).then(() =>
            page.getByRole("button", { name: "View QuillMere" }).click(),
          ),
        see: (page) => page.getByRole("heading", { name: "QuillMere", level: 1 }).waitFor(),
      },
      {
        step: "opens the Manage menu and presses beside it",
        act: async (page) => {
          await page.getByRole("button", { name: "Manage QuillMere" }).click();
          await page.getByRole("menuitem", { name: "Uninstall QuillMere" }).waitFor();
          await page.locator(".mod-page .lead").click();
        },
        see: (page) => page.getByRole("menuitem").waitFor({ state: "detached" }),
      },
      {
        step: "presses Play: the first read fails",
        act: (page) => page.getByRole("button", { name: "Play", exact: true }).click(),
        see: async (page) => {
          const dialog = page.getByRole("dialog", { name: "Play QuillMere" });
          await dialog.getByRole("alert").getByText("QuillMere refused the request.").waitFor();
          assert.equal(await dialog.getByRole("button", { name: "Continue" }).count(), 1);
        },
        sent: { desktop_mod: [{ action: { kind: "status" } }] },
      },
      {
        step: "presses Continue: the installer answers and offers to install",
        act: (page) =>
          page.getByRole("dialog", { name: "Play QuillMere" }).getByRole("button", { name: "Continue" }).click(),
        see: (page) =>
          page
            .getByRole("dialog", { name: "Play QuillMere" })
            .getByRole("button", { name: "Install and play" })
            .waitFor(),
        sent: { desktop_mod: [{ action: { kind: "check" } }] },
      },
    ],
  },
  {
    name: "with the keyboard alone: the mods page's menu, the installer dialog and a purchase prompt over it, each closed by Escape in turn",
    world: {
      connect: connectedWith(librarySnapshot(1, [], { target: "windows-amd64" })),
      withCommandsNotYetBuilt: true,
      argument: { prompt: PROMPT, installer: READY_INSTALLER },
      prepare: ({ prompt, installer }) => {
        window.__prompt = prompt;
        window.__fake.rejectOnce("desktop_mod", "QuillMere refused the request.");
        window.__fake.script("desktop_mod", () => installer);
        window.__fake.reply("desktop_game_checkout", { revision: 3, prompt: null });
      },
    },
    steps: [
      {
        step: "reaches QuillMere's page",
        act: async (page) => {
          await page.locator("#main-content").waitFor();
          await openLink(page, { kind: "page", page: "mods" });
          await page.getByRole("region", { name: "All mods" }).waitFor();
          await tabTo(page, "View QuillMere");
          await page.keyboard.press("Enter");
        },
        see: (page) => page.getByRole("heading", { name: "QuillMere", level: 1 }).waitFor(),
      },
      {
        step: "opens the Manage menu and closes it with Escape, focus back on its button",
        act: async (page) => {
          await tabTo(page, "Manage QuillMere");
          await page.keyboard.press("Enter");
          await page.getByRole("menuitem", { name: "Uninstall QuillMere" }).waitFor();
          await page.keyboard.press("Escape");
        },
        see: async (page) => {
          await page.getByRole("menuitem").waitFor({ state: "detached" });
          assert.deepEqual(await focus(page), { name: "Manage QuillMere", visible: true, inDialog: null });
        },
      },
      {
        step: "presses Play: the dialog takes the focus and offers Continue after the failed read",
        act: async (page) => {
          await tabTo(page, "Play");
          await page.keyboard.press("Enter");
        },
        see: async (page) => {
          const dialog = page.getByRole("dialog", { name: "Play QuillMere" });
          await dialog.getByRole("button", { name: "Continue" }).waitFor();
          assert.notEqual((await focus(page)).inDialog, null, "focus is in the dialog");
        },
        sent: { desktop_mod: [{ action: { kind: "status" } }] },
      },
      {
        step: "a running game's purchase prompt comes over it and takes the focus; Escape dismisses the prompt only",
        act: async (page) => {
          await page.evaluate(() =>
            window.__fake.status({ state: "game_checkout", checkout: { revision: 2, prompt: window.__prompt } }),
          );
          await page.getByRole("dialog", { name: "Lamp oil" }).waitFor();
          assert.equal((await focus(page)).inDialog, "checkout-title", "focus is in the prompt");
          await page.keyboard.press("Escape");
        },
        see: async (page) => {
          await page.getByRole("dialog", { name: "Lamp oil" }).waitFor({ state: "detached" });
          assert.equal(
            await page.getByRole("dialog", { name: "Play QuillMere" }).isVisible(),
            true,
            "the installer stays",
          );
          assert.notEqual((await focus(page)).inDialog, null, "focus is back in the installer");
        },
        sent: {
          desktop_game_checkout: [{ playerId: PLAYER.userId, action: { kind: "dismiss", promptId: "prompt-keys" } }],
          desktop_mod: [],
        },
      },
      {
        step: "moves to Continue and presses it",
        act: async (page) => {
          await tabTo(page, "Continue", 10);
          assert.equal((await focus(page)).visible, true);
          await page.keyboard.press("Enter");
        },
        see: (page) =>
          page
            .getByRole("dialog", { name: "Play QuillMere" })
            .getByRole("button", { name: "Install and play" })
            .waitFor(),
        sent: { desktop_mod: [{ action: { kind: "check" } }] },
      },
      {
        step: "closes the installer with Escape: focus returns to Play",
        act: (page) => page.keyboard.press("Escape"),
        see: async (page) => {
          await page.getByRole("dialog").waitFor({ state: "detached" });
          assert.deepEqual(await focus(page), { name: "Play", visible: true, inDialog: null });
        },
      },
    ],
  },
]);
