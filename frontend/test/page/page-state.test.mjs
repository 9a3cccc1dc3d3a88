// Where the page keeps its state: a trip to the sparks page and back, dialogs that belong to the page
// that opened them, the payment dialog's modality, the shared wallet after a purchase, and what a
// view keeps when the player comes back to it.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, PLAYER, servePages, showGame, statusFixture, waitForRoute } from "./harness.mjs";
import { goBack, mainNav } from "./journey.mjs";
import { connectedWith, libraryItem, librarySnapshot } from "./library-states.mjs";
import { joinedPrivateTest } from "./fixture-records.mjs";
import { openShopWorld } from "./shop-world.mjs";
import { installWallet } from "./sparks-world.mjs";

const REVISION = statusFixture("connected").account.revision;

const goForward = (page) => page.keyboard.press("Alt+ArrowRight");
const itemActions = (page) =>
  page.evaluate(() =>
    window.__fake.calls.filter((call) => call.command === "desktop_item_purchase").map((call) => call.args.action.kind),
  );
const callsOf = (page, command) =>
  page.evaluate((name) => window.__fake.calls.filter((call) => call.command === name), command);
const gridCount = (page) => page.locator(".store-game-grid .game-card").count();
const openDialogs = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll("dialog[open], [role=dialog]")].map(
      (dialog) => dialog.getAttribute("aria-label") ?? dialog.querySelector("h2")?.textContent ?? dialog.className,
    ),
  );
/** Lets the page draw what a step set off, so an absence is checked after the page had its chance. */
const settle = (page) => page.evaluate(() => new Promise((done) => setTimeout(done, 300)));

describe("state kept where the page keeps it", () => {
  const pages = servePages();
  const open = async (shop = {}) => {
    const opened = await openShopWorld(pages, shop);
    await opened.page.locator(".store-home").waitFor();
    // A missing element fails in seconds, not at the suite's limit.
    opened.page.setDefaultTimeout(8000);
    return opened;
  };
  /** Lantern Keeper's page, opened from the games index. */
  const gameFromIndex = async (page) => {
    await mainNav(page, "Games").click();
    await page.locator(".store-game-grid .game-card").first().waitFor();
    const listed = await gridCount(page);
    await page.locator(".store-game-grid .game-card", { hasText: "Lantern Keeper" }).first().click();
    await page.locator(".game-page .game-title-row h1").waitFor();
    return listed;
  };
  const rail = (page) => page.getByRole("region", { name: "Content for this game" });
  /** From the item's dialog short of sparks to the sparks page. */
  const shortToSparks = async (page, dialogName) => {
    const dialog = page.getByRole("dialog", { name: dialogName });
    await dialog.getByText("You don’t have enough Sparks for this purchase.").waitFor();
    await dialog.getByRole("button", { name: "Get Sparks" }).click();
    await page.getByRole("heading", { name: "Sparks", exact: true }).waitFor();
  };

  it("returns from the sparks page to the route it left, reopening the item once and as the item", async () => {
    const { page, problems } = await open({ balance: 30 });
    const listed = await gameFromIndex(page);
    await rail(page).getByRole("button", { name: "Buy Night Palette for 180 Sparks" }).click();
    await shortToSparks(page, "Night Palette");
    await page.getByRole("button", { name: "Back to Night Palette" }).click();
    const dialog = page.getByRole("dialog", { name: "Night Palette" });
    // The item and its Buy, not the quote declined on the way out.
    await dialog.getByRole("button", { name: "Buy Night Palette for 180 Sparks" }).waitFor();
    assert.equal(await dialog.getByText("Purchase cancelled").count(), 0, "the declined quote");
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    // Back onto the sparks page and Forward again: the item was reopened once, not on every visit.
    await goBack(page);
    await waitForRoute(page, { page: "sparks" });
    await goForward(page);
    await page.locator(".game-page .game-title-row h1").waitFor();
    await settle(page);
    assert.deepEqual(await openDialogs(page), [], "dialogs after Back and Forward");
    // "All Games" opens the index the game came from, not one filtered by the item.
    await page.getByRole("navigation", { name: "Breadcrumb" }).getByRole("button", { name: "All Games" }).click();
    await page.locator(".store-game-grid .game-card").first().waitFor({ timeout: 5000 });
    assert.equal(await gridCount(page), listed);
    assert.deepEqual(problems.errors, []);
  });

  it("reopens the item on a game page opened by its link name, and never a bundle", async () => {
    const { page, problems } = await open({ balance: 30 });
    await showGame(page, "lantern");
    await rail(page).getByRole("button", { name: "Buy Night Palette for 180 Sparks" }).click();
    await shortToSparks(page, "Night Palette");
    await page.getByRole("button", { name: "Back to Night Palette" }).click();
    await page
      .getByRole("dialog", { name: "Night Palette" })
      .getByRole("button", { name: /^Buy Night Palette/ })
      .waitFor();
    await page.keyboard.press("Escape");

    await rail(page)
      .getByRole("button", { name: /^Browse all|^Open Game Shop/ })
      .click();
    await page.getByRole("heading", { name: "Lantern Keeper shop" }).waitFor();
    await page
      .locator("[data-bundle='night-shift']")
      .getByRole("button", { name: /^Buy Night Shift/ })
      .click();
    await shortToSparks(page, "Night Shift");
    await page.getByRole("button", { name: "Back to Night Shift" }).click();
    await page.getByRole("heading", { name: "Lantern Keeper shop" }).waitFor();
    await page.locator("[data-bundle='night-shift']").waitFor();
    await settle(page);
    assert.deepEqual(await openDialogs(page), [], "dialogs after returning for a bundle");
    assert.deepEqual(problems.errors, []);
  });

  it("opens an item as itself after its review was left by Escape or Cancel, the focus in it throughout", async () => {
    const { page, problems } = await open();
    await mainNav(page, "Shop").click();
    const dialog = page.getByRole("dialog", { name: "Hint Pack" });
    const LEAVE = [() => page.keyboard.press("Escape"), () => dialog.getByRole("button", { name: "Cancel" }).click()];
    for (const leave of LEAVE) {
      await page.getByRole("button", { name: "Hint Pack", exact: true }).click();
      await dialog.getByRole("button", { name: "Buy Hint Pack for 60 Sparks" }).click();
      await dialog.getByText("Review your item and price before confirming.").waitFor();
      // The Buy that had the focus gave way to the review: the focus stays in the dialog.
      assert.equal(await page.evaluate(() => Boolean(document.activeElement?.closest("dialog[open]"))), true);
      await leave();
      await dialog.waitFor({ state: "detached" });
    }
    await page.getByRole("button", { name: "Hint Pack", exact: true }).click();
    await dialog.getByRole("button", { name: "Buy Hint Pack for 60 Sparks" }).waitFor();
    assert.equal(await dialog.getByText("Purchase cancelled").count(), 0, "the declined quote");
    assert.deepEqual(
      (await itemActions(page)).filter((kind) => kind !== "read"),
      ["review", "decline", "finish", "review", "decline", "finish"],
    );
    assert.deepEqual(problems.errors, []);
  });

  // Each road away from the page that opened the dialog closes it; coming back shows no dialog.
  const ROADS = [
    { road: "Back", leave: (page) => goBack(page), away: "home" },
    {
      road: "the mouse's back button",
      leave: (page) => page.evaluate(() => window.dispatchEvent(new MouseEvent("mouseup", { button: 3 }))),
      away: "home",
    },
    {
      road: "a link from outside",
      leave: (page) =>
        page.evaluate(() => {
          window.__fake.pendingLink = { kind: "page", page: "library" };
          window.__fake.emit("desktop-link");
        }),
      away: "library",
    },
  ];
  for (const { road, leave, away } of ROADS) {
    it(`closes a purchase dialog when the player leaves its page by ${road}`, async () => {
      const { page, problems } = await open();
      await mainNav(page, "Shop").click();
      await page.getByRole("button", { name: "Hint Pack", exact: true }).click();
      await page
        .getByRole("dialog", { name: "Hint Pack" })
        .getByText("What you buy stays with your Orlume account.")
        .waitFor();
      await leave(page);
      await waitForRoute(page, { page: away });
      await settle(page);
      assert.deepEqual(await openDialogs(page), [], `dialogs on ${away}`);
      await mainNav(page, "Shop").click();
      await page.getByRole("button", { name: "Hint Pack", exact: true }).waitFor();
      await settle(page);
      assert.deepEqual(await openDialogs(page), [], "dialogs on the shop");
      await page.getByRole("button", { name: "Orlume Games home" }).click();
      await showGame(page, "lantern");
      await rail(page).locator(".shop-card").first().waitFor();
      await settle(page);
      assert.deepEqual(await openDialogs(page), [], "dialogs on the game page");
      assert.deepEqual(problems.errors, []);
    });
  }

  it("keeps the payment dialog modal: focus inside, Escape for the topmost dialog only, focus back after", async () => {
    const { page, problems } = await open();
    await installWallet(page, { player: PLAYER.userId, revision: REVISION });
    await mainNav(page, "Library").click();
    await waitForRoute(page, { page: "library" });
    const opener = page.getByRole("button", { name: /^Sparks balance/ });
    await opener.focus();
    await page.evaluate(
      ([player, revision]) =>
        window.__fake.emit("desktop-checkout", {
          id: 7,
          playerId: player,
          accountRevision: revision,
          orderId: "spo_7",
          browserRequired: false,
        }),
      [PLAYER.userId, REVISION],
    );
    const payment = page.getByRole("dialog", { name: "Secure payment" });
    await payment.waitFor();
    const inPayment = () => page.evaluate(() => Boolean(document.activeElement?.closest(".sparks-payment-dialog")));
    await page
      .waitForFunction(() => Boolean(document.activeElement?.closest(".sparks-payment-dialog")), null, {
        timeout: 2000,
      })
      .catch(() => assert.fail("focus did not move into the payment dialog"));
    for (let press = 0; press < 6; press += 1) {
      await page.keyboard.press("Tab");
      assert.equal(await inPayment(), true, `Tab ${press + 1} left the payment dialog`);
    }
    // The palette opened over it takes its own Escape; the payment stays and nothing asks to close it.
    await page.keyboard.press("Control+k");
    const palette = page.getByRole("dialog", { name: "Search Orlume Games" });
    await palette.waitFor();
    await page.keyboard.press("Escape");
    await palette.waitFor({ state: "detached" });
    await settle(page);
    assert.equal(await payment.count(), 1, "the payment dialog after the palette's Escape");
    assert.deepEqual(await callsOf(page, "desktop_checkout_close"), [], "closes sent for the palette's Escape");
    // Its own Escape asks to close it; once the view is gone the focus is back where it was.
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_checkout_close"));
    await page.evaluate(() => window.__fake.emit("desktop-checkout", null));
    await payment.waitFor({ state: "detached" });
    assert.equal(
      await page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? document.activeElement?.tagName),
      await opener.getAttribute("aria-label"),
      "focus after the payment closed",
    );
    assert.deepEqual(problems.errors, []);
  });

  it("shows the wallet's new balance in the header as soon as a purchase completes", async () => {
    const { page, problems } = await open({ balance: 250 });
    const header = page.getByRole("button", { name: /^Sparks balance/ });
    await page.getByRole("button", { name: "Sparks balance: 250 Sparks" }).waitFor();
    await showGame(page, "lantern");
    await rail(page)
      .getByRole("button", { name: /^Browse all|^Open Game Shop/ })
      .click();
    await page
      .locator("[data-bundle='night-shift']")
      .getByRole("button", { name: "Buy Night Shift for 200 Sparks" })
      .click();
    const dialog = page.getByRole("dialog", { name: "Night Shift" });
    await dialog.getByRole("button", { name: "Buy for 200 Sparks" }).click();
    await dialog.getByText("Purchase complete").waitFor({ timeout: 10_000 });
    await page
      .getByRole("button", { name: "Sparks balance: 50 Sparks" })
      .waitFor({ timeout: 3000 })
      .catch(async () => assert.fail(`the header reads "${await header.getAttribute("aria-label")}"`));
    assert.deepEqual(problems.errors, []);
  });
});

describe("what a view keeps when the player comes back to it", () => {
  const pages = servePages();
  const LIBRARY = [
    libraryItem({ gameId: "game-lantern", title: "Lantern Keeper" }),
    libraryItem({ gameId: "game-orbit", title: "Orbit Garden" }),
  ];
  const open = async (extra = {}) => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(librarySnapshot(1, LIBRARY)),
      withCommandsNotYetBuilt: true,
      store: {},
      game: {},
      ...extra,
    });
    await opened.page.locator(".store-home").waitFor();
    opened.page.setDefaultTimeout(8000);
    return opened;
  };

  it("brings back the games index's search and sort after a game and the sparks page", async () => {
    const { page, problems } = await open();
    await mainNav(page, "Games").click();
    const search = page.getByRole("searchbox", { name: "Search games" });
    await search.fill("keeper");
    await page.getByRole("combobox", { name: /sort/i }).selectOption("name");
    await page.locator(".store-game-grid .game-card", { hasText: "Lantern Keeper" }).first().click();
    await page.locator(".game-page .game-title-row h1").waitFor();
    await page.getByRole("button", { name: /^Sparks balance|^Sparks$/ }).click();
    await waitForRoute(page, { page: "sparks" });
    await goBack(page);
    await page.locator(".game-page .game-title-row h1").waitFor();
    await goBack(page);
    await search.waitFor();
    assert.equal(await search.inputValue(), "keeper", "the search after Back");
    assert.equal(await page.getByRole("combobox", { name: /sort/i }).inputValue(), "name", "the sort after Back");
    // A new visit to the index starts afresh.
    await mainNav(page, "Games").click();
    await page.waitForFunction(() => document.querySelector("input[type=search]")?.value === "");
    assert.deepEqual(problems.errors, []);
  });

  it("keeps the library's search and filter for the page's life, across a game it opens", async () => {
    const { page, problems } = await open();
    await mainNav(page, "Library").click();
    const search = page.getByRole("searchbox", { name: "Search your games" });
    await search.fill("orbit");
    await page.getByRole("button", { name: "View Orbit Garden" }).click();
    await waitForRoute(page, { page: "library", game: "game-orbit" });
    await mainNav(page, "Games").click();
    await mainNav(page, "Library").click();
    await search.waitFor();
    assert.equal(await search.inputValue(), "orbit");
    const games = page.getByRole("list", { name: "Your games" });
    assert.equal(await games.getByRole("button", { name: "View Orbit Garden" }).count(), 1, "the filtered list");
    assert.equal(await games.getByRole("button", { name: "View Lantern Keeper" }).count(), 0, "the filtered list");
    assert.deepEqual(problems.errors, []);
  });

  it("keeps the upcoming page's tab in its route, so Back returns to it", async () => {
    const { page, problems } = await open();
    await mainNav(page, "Upcoming").click();
    await page.getByRole("navigation", { name: "Upcoming" }).getByRole("button", { name: "In development" }).click();
    await waitForRoute(page, { page: "upcoming", filter: "development" });
    await mainNav(page, "Games").click();
    await goBack(page);
    await waitForRoute(page, { page: "upcoming", filter: "development" });
    const pressed = page.getByRole("navigation", { name: "Upcoming" }).locator("[aria-pressed=true]");
    assert.equal(await pressed.textContent(), "In development");
    assert.deepEqual(problems.errors, []);
  });

  const JOINED = joinedPrivateTest();

  it("keeps a joined private-test invitation across pages, and a closed one closed", async () => {
    const { page, problems } = await open();
    await page.evaluate((joined) => {
      window.__fake.reply("desktop_private_join", joined);
      window.__fake.rejectOnce("desktop_private_join", "restricted");
      window.__fake.reply("desktop_private_close", null);
      window.__fake.pendingLink = { kind: "private_test", requestId: 4 };
      window.__fake.emit("desktop-link");
    }, JOINED);
    const card = page.getByRole("article", { name: "Private test invitation" });
    // A refused join says why in the card's words, and the next press joins.
    await card.getByRole("button", { name: "Join private test" }).click();
    await card.getByRole("alert").getByText("This account cannot join this private test.").waitFor();
    await card.getByRole("button", { name: "Join private test" }).click();
    await card.getByText("Version 0.9.8-beta").waitFor();
    assert.equal(await card.getByRole("alert").count(), 0, "the refusal cleared by the next press");
    await mainNav(page, "Games").click();
    await mainNav(page, "Library").click();
    await card.getByText("Version 0.9.8-beta").waitFor();
    assert.equal(await card.getByRole("button", { name: "Join private test" }).count(), 0, "joined again");
    await card.getByRole("button", { name: "Close invitation" }).click();
    await card.waitFor({ state: "detached" });
    await mainNav(page, "Games").click();
    await mainNav(page, "Library").click();
    await page.getByRole("searchbox", { name: "Search your games" }).waitFor();
    await settle(page);
    assert.equal(await card.count(), 0, "the closed invitation on the next visit");
    assert.deepEqual(await callsOf(page, "desktop_private_join").then((calls) => calls.length), 2);
    assert.deepEqual(problems.errors, []);
  });
});
