// The wallet and game sale records that `desktop_sparks` and `desktop_game_purchase` answer, as the
// page names them (generated from the native descriptions), and the page's rules over them.

import type { SparksSnapshot } from "../../native/generated-records";

export type {
  SparksAction,
  SparksSnapshot as SparksState,
  GameSalesAction as GamePurchaseAction,
  GameSalesSnapshot as GamePurchaseState,
  GamePurchasePurchase as GamePurchaseRecord,
  Pack as SparksPack,
  SparksShopCatalog as SparksCatalog,
  SparksShopReceipt as SparksReceipt,
  SparksShopStatus as SparksOrderStatus,
  Fulfillment as SparksFulfillment,
} from "../../native/generated-records";

/** A pack purchase under way: the pack and its order. */
export type SparksCheckout = NonNullable<SparksSnapshot["checkout"]>;

/** A pack purchase the player still has to acknowledge: its payment expired, or it was credited. */
export function settled(state: SparksSnapshot | null): boolean {
  const checkout = state?.checkout;
  if (!state?.pending || !checkout?.complete) return false;
  return checkout.status === "expired" || (checkout.status === "paid" && checkout.fulfillment?.state === "credited");
}

/** "allowed", or why this account may not spend sparks. */
export function spendingEligibility(state: SparksSnapshot | null): string {
  const catalog = state?.catalog;
  if (catalog && !catalog.canPurchaseSparks && catalog.purchaseBlockReason) return catalog.purchaseBlockReason;
  return "allowed";
}
