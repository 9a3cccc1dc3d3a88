// The item shop's and the purchase history's native commands over a small world of one game's items
// and bundles, with the player's owned items, sparks balance and one purchase request at a time, as
// the stand-in daemon keeps them. A test may script the item-shop states the daemon answers instead.

import type {
  ItemsBundlePrice as BundlePrice,
  CheckoutQuote as ItemQuote,
  ItemsSnapshot as ItemShopState,
  PurchasesReceipt as PurchaseReceipt,
  Refund as RefundEntry,
  StoreBundle,
  StoreItem,
} from "../../src/native/generated-records";
import type { ItemAction } from "../../src/native/shop-records";
import { Rejection, type FakeNative } from "./fake-native";

export const SHOP_GAME = "game-lantern";
const EMPTY_STATE = (playerId: string): ItemShopState => ({
  playerId,
  balance: null,
  saved: null,
  purchase: null,
  bundle: null,
  problem: null,
});
const art = (id: string) => `art/${SHOP_GAME}/item/${id}`;
const item = (itemId: string, name: string, sparks: number, more: Partial<StoreItem> = {}): StoreItem => ({
  itemId,
  gameId: SHOP_GAME,
  gameTitle: "Lantern Keeper",
  name,
  description: `${name} for the keeper.`,
  sparks,
  image: art(itemId),
  offerId: `offer-${itemId}`,
  listSparks: null,
  saleEndsAt: null,
  ...more,
});

export const SHOP_ITEMS: StoreItem[] = [
  item("lens", "Amber Lens", 120),
  item("lantern", "Brass Lantern", 250, { listSparks: 300, saleEndsAt: "2026-12-20T18:00:00Z" }),
  item("palette", "Night Palette", 180),
  item("hints", "Hint Pack", 60),
  item("coat", "Keeper's Coat", 320),
];

const line = (id: string) => {
  const found = SHOP_ITEMS.find((entry) => entry.itemId === id)!;
  return { itemId: id, name: found.name, quantity: 1, image: found.image };
};

export const SHOP_BUNDLES: StoreBundle[] = [
  {
    key: "night-shift",
    version: "1",
    name: "Night Shift",
    description: "The palette and a hint pack.",
    contents: [line("palette"), line("hints")],
    sparks: 200,
    listSparks: 240,
    saleEndsAt: null,
    availableUntil: null,
  },
  {
    key: "midnight-keeper",
    version: "2",
    name: "Midnight Keeper",
    description: "The palette, the coat and a hint pack.",
    contents: [line("palette"), line("coat"), line("hints")],
    sparks: 470,
    listSparks: 560,
    saleEndsAt: null,
    availableUntil: null,
  },
];

export interface ShopWorld {
  /** False: the shop lists nothing (the world of the pages that are not about the shop). */
  listed?: boolean;
  owned?: string[];
  balance?: number;
  /** The sparks catalogue's block reason; empty when purchases are allowed. */
  blockReason?: string;
  /** The item-shop states the daemon answers, in order, in place of the world's own. */
  states?: ItemShopState[];
  receipts?: PurchaseReceipt[];
  /** Refund entries by command id, or "not_found". */
  refunds?: Record<string, RefundEntry[] | "not_found">;
}

/** What a test reads of the shop world as it stands: the player's sparks balance. */
export interface ShopWorldView {
  balance(): number;
}

export function installShopWorld(native: FakeNative, world: ShopWorld): ShopWorldView {
  const player = "player-demo";
  const owned = new Set(world.owned ?? ["lens"]);
  let balance = world.balance ?? 250;
  let state: ItemShopState = EMPTY_STATE(player);
  let requests = 0;

  const priceOf = (bundle: StoreBundle): BundlePrice => {
    const all = bundle.contents.reduce(
      (sum, entry) => sum + SHOP_ITEMS.find((one) => one.itemId === entry.itemId)!.sparks,
      0,
    );
    const left = bundle.contents.filter((entry) => !owned.has(entry.itemId));
    const itemsSparks = left.reduce(
      (sum, entry) => sum + SHOP_ITEMS.find((one) => one.itemId === entry.itemId)!.sparks,
      0,
    );
    const priceSparks = Math.floor((bundle.sparks * itemsSparks) / all);
    const savePercent = itemsSparks === 0 ? 0 : Math.floor(((itemsSparks - priceSparks) * 100) / itemsSparks);
    return {
      playerId: player,
      gameId: SHOP_GAME,
      key: bundle.key,
      version: bundle.version,
      priceSparks,
      itemsSparks,
      savePercent,
      ownedItemIds: bundle.contents.filter((entry) => owned.has(entry.itemId)).map((entry) => entry.itemId),
      purchasable: left.length > 0,
    };
  };
  const quoteOf = (lines: StoreItem[], total: number): ItemQuote => ({
    requestId: `request-${++requests}`,
    gameId: SHOP_GAME,
    gameName: "Lantern Keeper",
    version: 1,
    state: "awaiting_approval",
    expiresAt: "2026-12-31T23:59:59Z",
    lines: lines.map((one) => ({
      offerId: one.offerId!,
      itemId: one.itemId,
      name: one.name,
      quantity: 1,
      unitSparks: one.sparks,
      lineSparks: one.sparks,
    })),
    totalSparks: total,
  });

  const act = (action: ItemAction): ItemShopState => {
    const quote = state.purchase ?? null;
    const next: ItemShopState = { ...state, problem: null };
    if (action.kind === "review") {
      const found = SHOP_ITEMS.find((one) => one.offerId === action.offerId)!;
      if (found.sparks !== action.expectedSparks) return { ...next, problem: "price_changed" };
      return {
        ...next,
        purchase: quoteOf([found], found.sparks),
        bundle: null,
        saved: { gameId: SHOP_GAME, offerId: action.offerId, requestId: `request-${requests}` },
      };
    }
    if (action.kind === "review_bundle") {
      const bundle = SHOP_BUNDLES.find((one) => one.key === action.key)!;
      const price = priceOf(bundle);
      const lines = SHOP_ITEMS.filter(
        (one) => bundle.contents.some((entry) => entry.itemId === one.itemId) && !owned.has(one.itemId),
      );
      const purchase = quoteOf(lines, price.priceSparks);
      return {
        ...next,
        purchase,
        bundle: {
          key: bundle.key,
          version: bundle.version,
          name: bundle.name,
          itemsSparks: price.itemsSparks,
          savePercent: price.savePercent,
          ownedItemIds: price.ownedItemIds,
        },
        saved: {
          gameId: SHOP_GAME,
          bundle: { key: bundle.key, version: bundle.version },
          requestId: purchase.requestId,
        },
      };
    }
    if (!quote) return next;
    if (action.kind === "accept") {
      const short = balance < quote.totalSparks;
      return {
        ...next,
        purchase: short
          ? { ...quote, state: "rejected", errorCode: "insufficient_funds" }
          : { ...quote, state: "pending" },
      };
    }
    if (action.kind === "decline") return { ...next, purchase: { ...quote, state: "declined" } };
    if (action.kind === "finish") return EMPTY_STATE(player);
    if (quote.state === "pending") {
      balance -= quote.totalSparks;
      for (const one of quote.lines) owned.add(one.itemId);
      return { ...next, purchase: { ...quote, state: "purchased" } };
    }
    return next;
  };

  const scripted = [...(world.states ?? [])];
  const listed = world.listed !== false;
  native.script("desktop_store_items", (args) => ({
    items: listed && (args.game === null || args.game === SHOP_GAME) ? SHOP_ITEMS : [],
    nextCursor: null,
    bundles: listed && args.game === SHOP_GAME ? SHOP_BUNDLES : [],
  }));
  native.script("desktop_bundle_price", (args) => priceOf(SHOP_BUNDLES.find((one) => one.key === args.key)!));
  native.script("desktop_owned_items", (args) => ({
    playerId: player,
    gameId: String(args.gameId),
    itemIds: [...owned],
  }));
  native.script("desktop_item_purchase", (args) => {
    const current = { amount: balance, revision: 1 };
    if (!world.states) {
      state = act(args.action as ItemAction);
      return { ...state, balance: current };
    }
    // A scripted state without a balance shows the world's.
    state = scripted.length > 1 ? scripted.shift()! : scripted[0]!;
    return { ...state, balance: state.balance === undefined ? current : state.balance };
  });
  native.script("desktop_sparks", () => ({
    playerId: player,
    balance: { amount: balance, revision: 1 },
    catalog: {
      sandbox: true,
      packs: [],
      canPurchaseSparks: !world.blockReason,
      purchaseBlockReason: world.blockReason ?? "",
    },
    pending: null,
    checkout: null,
    problem: null,
  }));
  native.script("desktop_purchases", (args) => {
    const action = args.action as { kind: string; cursor?: string | null; commandId?: string };
    if (action.kind === "page")
      return { kind: "page", playerId: player, receipts: world.receipts ?? [], nextCursor: null };
    const refunds = world.refunds?.[action.commandId ?? ""] ?? [];
    if (refunds === "not_found") return new Rejection("not_found");
    return { kind: "refund", playerId: player, commandId: action.commandId ?? "", refunds };
  });
  return { balance: () => balance };
}
