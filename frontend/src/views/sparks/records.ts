// The page's view of the wallet and game sale records that `desktop_sparks` and
// `desktop_game_purchase` answer.

export interface SparksPack {
  packId: string;
  displayName: string;
  sparksAmount: number;
  currency: string;
  fiatMinorAmount: number;
}

export interface SparksCatalog {
  sandbox: boolean;
  canPurchaseSparks: boolean;
  packs: SparksPack[];
  purchaseBlockReason?: string | null;
}

export interface SparksReceipt {
  receiptId: string;
  commandId: string;
  sparksAmount: number;
  creditedAt: string;
}

export type SparksFulfillment = { state: "pending" } | { state: "credited"; receipt: SparksReceipt };

export type SparksOrderStatus = "open" | "paid" | "expired" | "recovery_required";

export interface SparksCheckout extends SparksPack {
  orderId: string;
  status: SparksOrderStatus;
  checkoutSessionId?: string;
  expiresAt: string;
  checkoutUrl?: string;
  fulfillment?: SparksFulfillment;
  complete?: boolean;
}

export interface SparksState {
  playerId: string;
  balance: { amount: number; revision: number } | null;
  catalog: SparksCatalog | null;
  pending: SparksPack | null;
  checkout: SparksCheckout | null;
  problem: string | null;
}

export type SparksAction =
  { kind: "read" } | { kind: "buy"; packId: string } | { kind: "resume" } | { kind: "cancel" } | { kind: "finish" };

export interface GamePurchaseRecord {
  purchaseId: string;
  gameId: string;
  state: "pending" | "paid" | "expired";
  currency: string;
  amountMinor: number;
  checkoutUrl?: string;
  checkoutExpiresAt?: string;
}

export interface GamePurchaseState {
  playerId: string;
  gameId: string;
  purchase: GamePurchaseRecord | null;
  pending: boolean;
  owned: boolean;
  problem: string | null;
}

export type GamePurchaseAction = { kind: "read" } | { kind: "buy" } | { kind: "resume" };

/** A pack purchase the player still has to acknowledge: its payment expired, or it was credited. */
export function settled(state: SparksState | null): boolean {
  const checkout = state?.checkout;
  if (!state?.pending || !checkout?.complete) return false;
  return checkout.status === "expired" || (checkout.status === "paid" && checkout.fulfillment?.state === "credited");
}

/** "allowed", or why this account may not spend sparks. */
export function spendingEligibility(state: SparksState | null): string {
  const catalog = state?.catalog;
  if (catalog && !catalog.canPurchaseSparks && catalog.purchaseBlockReason) return catalog.purchaseBlockReason;
  return "allowed";
}
