import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, servePages, showGame } from "./harness.mjs";
import { CONNECTED, openShopWorld } from "./shop-world.mjs";

const callsOf = (page, command) =>
  page.evaluate(
    (name) => window.__fake.calls.filter((call) => call.command === name).map((call) => call.args),
    command,
  );
const actions = async (page) => (await callsOf(page, "desktop_item_purchase")).map((args) => args.action.kind);
const waitForAction = (page, kind) =>
  page.waitForFunction(
    (wanted) =>
      window.__fake.calls.some((call) => call.command === "desktop_item_purchase" && call.args.action.kind === wanted),
    kind,
  );

describe("the item shop", () => {
  const pages = servePages();
  const open = (shop = {}) => openShopWorld(pages, shop);
  /** The game shop of the fixture's first game, reached through the rail on its game page. */
  const openGameShop = async (shop = {}) => {
    const opened = await open(shop);
    await showGame(opened.page, "lantern");
    const rail = opened.page.getByRole("region", { name: "Content for this game" });
    await rail.getByText("Items for Lantern Keeper, priced in Sparks.").waitFor();
    assert.equal(await rail.locator(".shop-card").count(), 3);
    await rail.getByRole("button", { name: "Browse all" }).click();
    await opened.page.getByRole("heading", { name: "Lantern Keeper shop" }).waitFor();
    return opened;
  };

  it("groups the whole shop by game and opens an item with its game", async () => {
    const { page, problems } = await open();
    await page.getByRole("navigation").getByRole("button", { name: "Shop", exact: true }).click();
    await page.getByRole("heading", { name: "Shop", exact: true }).waitFor();
    const group = page.getByRole("region", { name: "Lantern Keeper" });
    assert.deepEqual(await group.locator(".shop-card-name").allTextContents(), [
      "Amber Lens",
      "Brass Lantern",
      "Night Palette",
      "Hint Pack",
      "Keeper's Coat",
    ]);
    assert.deepEqual((await callsOf(page, "desktop_store_items"))[0], { cursor: null, game: null, playerId: null });
    // A sale ending in four days shows its regular price struck and its end.
    const lantern = group.locator("[data-item='lantern']");
    assert.equal(await lantern.locator(".shop-sparks-was").textContent(), "300 Sparks");
    assert.equal(await lantern.locator(".shop-ends-text").textContent(), "Ends in 4 days");
    await group.getByRole("button", { name: "Hint Pack", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "Hint Pack" });
    await dialog.getByText("What you buy stays with your Orlume account.").waitFor();
    await dialog.getByRole("button", { name: "Open game" }).waitFor();
    await waitForAction(page, "read");
    assert.deepEqual(problems.errors, []);
  });

  it("shows a game's bundles at the player's prices, its owned items, and narrows them by search and ownership", async () => {
    const { page, problems } = await openGameShop();
    const bundles = page.getByRole("region", { name: "Bundles" });
    await bundles.locator("[data-bundle='night-shift'] .sparks-amount").waitFor();
    assert.equal(
      await bundles.locator("[data-bundle='night-shift'] .visually-hidden").textContent(),
      "Save 16%. Was 240 Sparks, now 200 Sparks.",
    );
    assert.deepEqual((await callsOf(page, "desktop_bundle_price")).map((args) => args.key).sort(), [
      "midnight-keeper",
      "night-shift",
    ]);
    const items = page.getByRole("region", { name: "Items" });
    await items.locator("[data-item='lens'] .shop-owned-chip").waitFor();
    assert.equal(await items.getByRole("button", { name: /^Buy Amber Lens/ }).count(), 0);
    await page.getByRole("searchbox", { name: "Search items" }).fill("  COAT ");
    assert.deepEqual(await items.locator(".shop-card-name").allTextContents(), ["Keeper's Coat"]);
    await page.getByRole("searchbox", { name: "Search items" }).fill("");
    await page.getByRole("combobox", { name: "Ownership" }).selectOption("owned");
    assert.deepEqual(await items.locator(".shop-card-name").allTextContents(), ["Amber Lens"]);
    // No bundle is wholly owned.
    assert.equal(await page.getByRole("region", { name: "Bundles" }).count(), 0);
    await page.getByRole("combobox", { name: "Products" }).selectOption("bundles");
    assert.equal(await items.count(), 0);
    assert.deepEqual(problems.errors, []);
  });

  const QUOTE = {
    requestId: "request-1",
    gameId: "game-lantern",
    gameName: "Lantern Keeper",
    version: 1,
    expiresAt: "2026-12-31T23:59:59Z",
    lines: [
      { offerId: "offer-hints", itemId: "hints", name: "Hint Pack", quantity: 1, unitSparks: 60, lineSparks: 60 },
    ],
    totalSparks: 60,
  };
  const quoted = (state, more = {}) => ({ playerId: "player-demo", purchase: { ...QUOTE, state, ...more } });
  const SCREENS = [
    {
      why: "nothing under way",
      state: { playerId: "player-demo" },
      texts: ["Hint Pack for the keeper.", "What you buy stays with your Orlume account."],
      buttons: ["Buy Hint Pack for 60 Sparks"],
    },
    {
      why: "a quote to approve",
      state: quoted("awaiting_approval"),
      texts: ["Review your item and price before confirming.", "Your balance", "After purchase"],
      buttons: ["Cancel", "Buy for 60 Sparks"],
    },
    {
      why: "a quote beyond the balance",
      state: { ...quoted("awaiting_approval"), balance: { amount: 10, revision: 1 } },
      texts: ["You don’t have enough Sparks for this purchase."],
      buttons: ["Cancel", "Get Sparks"],
    },
    {
      why: "a price that changed",
      state: { playerId: "player-demo", problem: "price_changed" },
      texts: ["The price changed", "Check the new price before buying."],
      buttons: ["Refresh Store"],
    },
    {
      why: "being confirmed",
      state: quoted("pending"),
      texts: ["Confirming your purchase. Don’t buy again."],
      buttons: ["Check purchase status"],
    },
    {
      why: "under review",
      state: quoted("manual_review"),
      texts: ["Your purchase is being reviewed. Don’t buy again."],
      buttons: ["Check purchase status"],
    },
    {
      why: "bought",
      state: quoted("purchased"),
      texts: ["Purchase complete", "Your item has been delivered."],
      buttons: ["View purchases", "Done"],
    },
    {
      why: "refused for want of sparks",
      state: quoted("rejected", { errorCode: "insufficient_funds" }),
      texts: ["Not enough Sparks", "You don’t have enough Sparks for this purchase."],
      buttons: ["Done", "Get Sparks"],
    },
    { why: "cancelled", state: quoted("declined"), texts: ["Purchase cancelled"], buttons: ["Done"] },
    {
      why: "expired",
      state: quoted("expired"),
      texts: ["This offer ended", "Nothing was charged."],
      buttons: ["Done"],
    },
    {
      why: "already owned",
      state: { playerId: "player-demo", problem: "already_owned" },
      texts: ["You already own this item.", "Nothing was bought."],
      buttons: [],
    },
    {
      why: "another purchase pending",
      state: {
        playerId: "player-demo",
        problem: "purchase_pending",
        purchase: { ...QUOTE, state: "pending", lines: [] },
      },
      texts: ["Your purchase is still being confirmed"],
      buttons: ["Check purchase status", "Buy Hint Pack for 60 Sparks"],
    },
  ];

  it("shows one screen for each item-shop state the daemon answers", async () => {
    for (const screen of SCREENS) {
      const { page, problems } = await open({ states: [screen.state] });
      await page.getByRole("navigation").getByRole("button", { name: "Shop", exact: true }).click();
      await page.getByRole("button", { name: "Hint Pack", exact: true }).click();
      const dialog = page.getByRole("dialog", { name: "Hint Pack" });
      for (const text of screen.texts)
        await dialog
          .getByText(text, { exact: true })
          .first()
          .waitFor({ timeout: 5000 })
          .catch(() => assert.fail(`${screen.why}: no "${text}"`));
      const labels = await dialog
        .locator(".dialog-actions button")
        .evaluateAll((buttons) => buttons.map((button) => button.getAttribute("aria-label") ?? button.textContent));
      assert.deepEqual(
        labels.filter((label) => label !== "Open game"),
        screen.buttons,
        screen.why,
      );
      assert.deepEqual(problems.errors, [], screen.why);
      await page.close();
    }
  });

  it("buys a bundle with sparks: the quote, the purchase, then the items owned and the prices read again", async () => {
    const { page, problems } = await openGameShop();
    const night = page.locator("[data-bundle='night-shift']");
    await night.getByRole("button", { name: "Buy Night Shift for 200 Sparks" }).click();
    const dialog = page.getByRole("dialog", { name: "Night Shift" });
    await dialog.getByText("Review your bundle and price before confirming.").waitFor();
    assert.deepEqual(await dialog.getByRole("list", { name: "In Night Shift" }).locator("li").allTextContents(), [
      "Night Palette × 1180 Sparks",
      "Hint Pack × 160 Sparks",
    ]);
    await dialog.getByRole("button", { name: "Buy for 200 Sparks" }).click();
    await dialog.getByText("Purchase complete").waitFor({ timeout: 10_000 });
    assert.deepEqual(await actions(page), ["review_bundle", "accept", "read"]);
    await dialog.getByRole("button", { name: "Done" }).click();
    await dialog.waitFor({ state: "detached" });
    assert.deepEqual((await actions(page)).at(-1), "finish");
    // The owned items and the personal prices are read again: the next bundle leaves out what was bought.
    await page.locator("[data-item='palette'] .shop-owned-chip").waitFor();
    await page.locator("[data-bundle='midnight-keeper']").getByText("You own 2 of 3").waitFor();
    await page.locator("[data-bundle='night-shift']").getByText("Owned").waitFor();
    assert.deepEqual(problems.errors, []);
  });

  it("sends a short balance to the sparks page, declining the quote and acknowledging it first", async () => {
    const { page, problems } = await openGameShop({ balance: 100 });
    await page
      .locator("[data-bundle='night-shift']")
      .getByRole("button", { name: /^Buy Night Shift/ })
      .click();
    const dialog = page.getByRole("dialog", { name: "Night Shift" });
    await dialog.getByText("You don’t have enough Sparks for this purchase.").waitFor();
    await dialog.getByRole("button", { name: "Get Sparks" }).click();
    await dialog.waitFor({ state: "detached" });
    assert.deepEqual(await actions(page), ["review_bundle", "decline", "finish"]);
    // The sparks page is current: the game's shop has gone.
    await page.getByRole("heading", { name: "Lantern Keeper shop" }).waitFor({ state: "detached" });
    assert.deepEqual(problems.errors, []);
  });
});

describe("the purchases page", () => {
  const pages = servePages();
  const RECEIPTS = [
    {
      receiptId: "receipt-item-0001a2b3",
      commandId: "command-1",
      operation: "CATALOG_PURCHASE",
      status: "completed",
      createdAt: "2026-12-16T12:00:00Z",
      purchase: {
        gameName: "Lantern Keeper",
        totalSparks: 200,
        items: [
          { name: "Night Palette", quantity: 1, sparks: 180 },
          { name: "Hint Pack", quantity: 2, sparks: 60 },
        ],
        bundle: { name: "Night Shift", itemsSparks: 240 },
      },
    },
    {
      receiptId: "receipt-1c4d88e2",
      commandId: "command-2",
      operation: "ISSUE_PURCHASED",
      status: "confirmed",
      createdAt: "2026-11-20T09:00:00Z",
    },
    {
      receiptId: "receipt-2b7e55d1",
      commandId: "command-3",
      operation: "CREATOR_TIP",
      status: "queued",
      createdAt: "2026-11-28T10:05:00Z",
    },
  ];

  it("lists the receipts with their items, and each refundable one's refund status", async () => {
    const { page, problems } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: CONNECTED,
      withCommandsNotYetBuilt: true,
      store: {},
      shop: {
        receipts: RECEIPTS,
        refunds: {
          "command-1": [{ kind: "refund", status: "processing", createdAt: "2026-12-16T13:00:00Z" }],
          "command-2": [],
        },
      },
    });
    await page.getByRole("button", { name: /^Account menu/ }).click();
    await page.getByRole("menuitem", { name: "Purchases" }).click();
    const list = page.getByRole("list", { name: "Purchase history" });
    await list.waitFor();
    const rows = list.locator(":scope > li");
    assert.equal(await rows.nth(0).locator("h2").textContent(), "Night Shift");
    await rows.nth(0).getByText("Bundle · Lantern Keeper").waitFor();
    await rows.nth(0).getByText("Receipt …0001a2b3").waitFor();
    assert.deepEqual(
      await rows.nth(0).getByRole("list", { name: "Items in Night Shift" }).locator("li").allTextContents(),
      ["Night Palette", "Hint Pack × 2"],
    );
    assert.equal(await rows.nth(1).locator("h2").textContent(), "Sparks pack");
    assert.equal(await rows.nth(1).locator(".account-status-chip").textContent(), "Confirmed");
    assert.equal(await rows.nth(2).locator(".account-status-chip").textContent(), "");
    assert.equal(await rows.nth(2).getByRole("button", { name: "Refund status" }).count(), 0);
    await rows.nth(0).getByRole("button", { name: "Refund status" }).click();
    await rows
      .nth(0)
      .getByText(/^Refund processing · /)
      .waitFor();
    await rows.nth(1).getByRole("button", { name: "Refund status" }).click();
    await rows.nth(1).getByText("No refund on this purchase.", { exact: false }).waitFor();
    await rows.nth(1).getByRole("button", { name: "request a refund" }).waitFor();
    assert.deepEqual(
      (await callsOf(page, "desktop_purchases")).map((args) => args.action),
      [
        { kind: "page", cursor: null },
        { kind: "refund", commandId: "command-1" },
        { kind: "refund", commandId: "command-2" },
      ],
    );
    assert.deepEqual(problems.errors, []);
  });
});
