// The item shop's and the purchase history's records as the program writes them for the page.

export interface StoreItem {
  itemId: string;
  gameId: string;
  gameTitle?: string | null;
  name: string;
  description: string;
  sparks: number;
  image?: string | null;
  offerId?: string | null;
  listSparks?: number | null;
  saleEndsAt?: string | null;
}

export interface BundleContent {
  itemId: string;
  name: string;
  quantity: number;
  image?: string | null;
}

export interface StoreBundle {
  key: string;
  version: string;
  name: string;
  description: string;
  contents: BundleContent[];
  sparks: number;
  listSparks: number;
  saleEndsAt?: string | null;
  availableUntil?: string | null;
}

export interface ItemPage {
  items: StoreItem[];
  nextCursor?: string | null;
  bundles: StoreBundle[];
}

export interface BundlePrice {
  playerId: string;
  gameId: string;
  key: string;
  version: string;
  priceSparks: number;
  itemsSparks: number;
  savePercent: number;
  ownedItemIds: string[];
  purchasable: boolean;
}

export interface OwnedItems {
  playerId: string;
  gameId: string;
  itemIds: string[];
}

export type ItemAction =
  | { kind: "read" }
  | { kind: "review"; gameId: string; offerId: string; expectedSparks: number }
  | { kind: "review_bundle"; gameId: string; key: string; version: string; expectedSparks: number }
  | { kind: "accept"; requestId: string; version: number }
  | { kind: "decline"; requestId: string }
  | { kind: "finish"; requestId: string };

export type ItemQuoteState =
  "awaiting_approval" | "pending" | "purchased" | "rejected" | "declined" | "expired" | "manual_review";

export interface ItemQuoteLine {
  offerId: string;
  itemId: string;
  name: string;
  quantity: number;
  unitSparks: number;
  lineSparks: number;
}

export interface ItemQuote {
  requestId: string;
  gameId: string;
  gameName: string;
  version: number;
  state: ItemQuoteState;
  expiresAt: string;
  lines: ItemQuoteLine[];
  totalSparks: number;
  receipt?: unknown;
  errorCode?: string | null;
}

export interface QuotedBundle {
  key: string;
  version: string;
  name: string;
  itemsSparks: number;
  savePercent: number;
  ownedItemIds: string[];
}

export interface SavedItemRequest {
  gameId: string;
  offerId?: string;
  expectedSparks?: number;
  bundle?: { key: string; version: string };
  requestId: string;
}

export interface ItemShopState {
  playerId: string;
  balance?: { amount: number; revision: number } | null;
  saved?: SavedItemRequest | null;
  purchase?: ItemQuote | null;
  bundle?: QuotedBundle | null;
  problem?: string | null;
}

export interface PurchaseItem {
  name: string;
  quantity: number;
  sparks: number;
}

export interface PurchaseReceipt {
  receiptId: string;
  commandId: string;
  operation: string;
  status: string;
  createdAt: string;
  purchase?: {
    gameName: string;
    totalSparks: number;
    items: PurchaseItem[];
    bundle?: { name: string; itemsSparks: number };
  };
}

export interface PurchasesPage {
  playerId: string;
  receipts: PurchaseReceipt[];
  nextCursor: string | null;
}

export interface RefundEntry {
  kind: string;
  status: string;
  createdAt: string;
}

export interface RefundStatus {
  playerId: string;
  commandId: string;
  refunds: RefundEntry[];
}
