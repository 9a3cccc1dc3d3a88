import { describe, expect, it } from "vitest";
import type { BundlePrice, ItemQuote, ItemShopState, StoreBundle, StoreItem } from "../../src/native/shop-records";
import { operationTitle, receiptTag, refundWord, statusChip } from "../../src/views/account/purchases/purchase-texts";
import { sparksText } from "../../src/kit/format";
import { bundleOffer, endsText, itemPrice, priceBlockLabel, savePercent } from "../../src/views/shop/price-rules";
import { currentQuote, productFacts, reviewAction, screenOf } from "../../src/views/shop/purchase-flow";
import type { Product } from "../../src/views/shop/shop-context";

const NOW = Date.parse("2026-12-16T12:00:00Z");
const at = (ms: number) => new Date(NOW + ms).toISOString();
const HOUR = 3_600_000;

const ITEM: StoreItem = {
  itemId: "i1",
  gameId: "g1",
  gameTitle: "G",
  name: "Hat",
  description: "d",
  sparks: 80,
  image: null,
  offerId: "o1",
  listSparks: null,
  saleEndsAt: null,
};
const BUNDLE: StoreBundle = {
  key: "b1",
  version: "2",
  name: "Kit",
  description: "d",
  contents: [
    { itemId: "i1", name: "Hat", quantity: 1, image: null },
    { itemId: "i2", name: "Coat", quantity: 1, image: null },
  ],
  sparks: 150,
  listSparks: 200,
  saleEndsAt: null,
  availableUntil: null,
};
const PERSONAL: BundlePrice = {
  playerId: "p",
  gameId: "g1",
  key: "b1",
  version: "2",
  priceSparks: 90,
  itemsSparks: 120,
  savePercent: 25,
  ownedItemIds: ["i1"],
  purchasable: true,
};

describe("price texts", () => {
  it.each<[string, string, string]>([
    ["the shop's amounts", sparksText(1200), "1,200 Sparks"],
    ["one in the shop", sparksText(1), "1 Sparks"],
    ["one in the price block", sparksText(1, true), "1 Spark"],
    ["a sale ending in 47 hours", endsText(NOW + 47 * HOUR, NOW)!, "Ends in 47 hours"],
    ["in two days", endsText(NOW + 49 * HOUR, NOW)!, "Ends in 2 days"],
    ["in one hour", endsText(NOW + HOUR, NOW)!, "Ends in 1 hour"],
    ["in 30 seconds", endsText(NOW + 30_000, NOW)!, "Ends in 1 minute"],
    ["in 90 seconds", endsText(NOW + 90_000, NOW)!, "Ends in 2 minutes"],
    ["the hidden text of a sale", priceBlockLabel(90, 120, 25), "Save 25%. Was 120 Sparks, now 90 Sparks."],
    ["without a saving", priceBlockLabel(1, 2, 0), "Was 2 Sparks, now 1 Spark."],
  ])("%s", (_why, text, wanted) => expect(text).toBe(wanted));

  it("a past end has no text", () => expect(endsText(NOW - 1, NOW)).toBeNull());

  it.each<[string, number, number, number]>([
    ["no regular price", 0, 5, 0],
    ["a price at or above it", 100, 100, 0],
    ["rounded down", 300, 200, 33],
  ])("save percent: %s", (_why, regular, price, percent) => expect(savePercent(regular, price)).toBe(percent));
});

describe("an item's price", () => {
  it.each<[string, Partial<StoreItem>, { price: number; was: number | null }]>([
    ["without a regular price", {}, { price: 80, was: null }],
    ["on sale until later", { listSparks: 100, saleEndsAt: at(HOUR) }, { price: 80, was: 100 }],
    ["a regular price without a sale end shows the regular price", { listSparks: 100 }, { price: 100, was: null }],
    [
      "a sale that has ended shows the regular price",
      { listSparks: 100, saleEndsAt: at(-HOUR) },
      { price: 100, was: null },
    ],
    ["a regular price below the current one", { listSparks: 50, saleEndsAt: at(HOUR) }, { price: 80, was: null }],
  ])("%s", (_why, change, shown) => expect(itemPrice({ ...ITEM, ...change }, NOW)).toMatchObject(shown));
});

describe("a bundle's offer", () => {
  it.each<[string, BundlePrice | null, object]>([
    ["the bundle's own prices", null, { state: "buyable", price: 150, was: 200, save: 25, owned: 0, of: 2 }],
    ["the player's price", PERSONAL, { state: "buyable", price: 90, was: 120, save: 25, owned: 1 }],
    ["a price of an older version is ignored", { ...PERSONAL, version: "1" }, { price: 150, was: 200, owned: 0 }],
    [
      "nothing left to buy",
      { ...PERSONAL, purchasable: false, ownedItemIds: ["i1", "i2"] },
      { state: "owned", owned: 2 },
    ],
  ])("%s", (_why, personal, offer) => expect(bundleOffer(BUNDLE, personal, NOW)).toMatchObject(offer));

  it("ends at the earlier of the sale and the availability", () => {
    const bundle = { ...BUNDLE, saleEndsAt: at(3 * HOUR), availableUntil: at(2 * HOUR) };
    expect(bundleOffer(bundle, null, NOW).ends).toBe(NOW + 2 * HOUR);
  });
});

const ITEM_PRODUCT: Product = { kind: "item", item: ITEM, owned: false };
const BUNDLE_PRODUCT: Product = { kind: "bundle", bundle: BUNDLE, gameId: "g1", gameTitle: "G", personal: PERSONAL };
const quote = (state: ItemQuote["state"], change: Partial<ItemQuote> = {}): ItemQuote => ({
  requestId: "r1",
  gameId: "g1",
  gameName: "G",
  version: 1,
  state,
  expiresAt: "t",
  lines: [{ offerId: "o1", itemId: "i1", name: "Hat", quantity: 1, unitSparks: 80, lineSparks: 80 }],
  totalSparks: 80,
  ...change,
});
const shopState = (change: Partial<ItemShopState>): ItemShopState => ({
  playerId: "p",
  balance: { amount: 100, revision: 1 },
  saved: null,
  purchase: null,
  bundle: null,
  problem: null,
  ...change,
});

describe("the purchase dialog's screen for each daemon state", () => {
  it.each<[string, ItemShopState | null, string, object?]>([
    ["no state yet", null, "product"],
    ["a price change", shopState({ problem: "price_changed" }), "changed", { message: { title: "The price changed" } }],
    ["an item change", shopState({ problem: "item_changed" }), "changed", { message: { title: "Item changed" } }],
    ["a quote at another total", shopState({ purchase: quote("awaiting_approval", { totalSparks: 70 }) }), "changed"],
    ["a quote to approve", shopState({ purchase: quote("awaiting_approval") }), "approval", { short: false }],
    [
      "a balance short of it",
      shopState({ balance: { amount: 10, revision: 1 }, purchase: quote("awaiting_approval") }),
      "approval",
      { short: true },
    ],
    ["pending", shopState({ purchase: quote("pending") }), "waiting"],
    ["under review", shopState({ purchase: quote("manual_review") }), "waiting"],
    ["purchased", shopState({ purchase: quote("purchased") }), "purchased"],
    ["declined", shopState({ purchase: quote("declined") }), "ended"],
    [
      "another item's quote",
      shopState({ purchase: quote("pending", { lines: [] }), problem: "purchase_pending" }),
      "product",
    ],
  ])("%s", (_why, state, kind, more = {}) => {
    const facts = productFacts(ITEM_PRODUCT, NOW, state?.problem ?? null);
    expect(screenOf(state, ITEM_PRODUCT, facts)).toMatchObject({ kind, ...more });
  });

  it("a bundle's quote is the one whose quoted bundle has its key", () => {
    const bundled = shopState({
      purchase: quote("pending"),
      bundle: { key: "b1", version: "2", name: "Kit", itemsSparks: 120, savePercent: 25, ownedItemIds: [] },
    });
    expect(currentQuote(bundled, BUNDLE_PRODUCT)).not.toBeNull();
    expect(currentQuote(bundled, ITEM_PRODUCT)).toBeNull();
  });

  it("reviews ask at the price the player sees", () => {
    expect(reviewAction(ITEM_PRODUCT, productFacts(ITEM_PRODUCT, NOW, null))).toEqual({
      kind: "review",
      gameId: "g1",
      offerId: "o1",
      expectedSparks: 80,
    });
    expect(reviewAction(BUNDLE_PRODUCT, productFacts(BUNDLE_PRODUCT, NOW, null))).toEqual({
      kind: "review_bundle",
      gameId: "g1",
      key: "b1",
      version: "2",
      expectedSparks: 90,
    });
  });
});

describe("the purchase history's words", () => {
  it.each<[string, string, string]>([
    ["a tip's title", operationTitle("CREATOR_TIP")!, "Creator tip"],
    ["a projected receipt", statusChip("projected"), "Confirmed"],
    ["a status outside the table has an empty chip", statusChip("queued"), ""],
    ["a rejected refund", refundWord("rejected"), "declined"],
    ["a conflicted refund", refundWord("conflicted"), "needs review by Support"],
    ["the receipt's last eight characters", receiptTag("receipt-3f9a21c0"), "Receipt …3f9a21c0"],
  ])("%s", (_why, text, wanted) => expect(text).toBe(wanted));

  it("an unknown operation has no title", () => expect(operationTitle("toString")).toBeNull());
});
