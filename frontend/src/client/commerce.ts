// Commerce: sparks, the item shop's lists, item and game purchases, the game checkout, receipts and refunds, and the payment
// view's session.

import type { Unlisten } from "../native/bridge";
import type { ArgsOf } from "../native/commands";
import type { CheckoutView, GameCheckoutSnapshot } from "../native/records";
import type { ItemAction, ItemPage, PurchasesPage, RefundStatus } from "../native/shop-records";
import { signedInMatch } from "../session/snapshot";
import type { ClientCore } from "./core";
import { GUARDS } from "./guards";

export function commerceOperations({ session, call, forPlayer, protocolFault, follow }: ClientCore) {
  const purchasesAction = (player: string, action: ArgsOf<"desktop_purchases">["action"]) =>
    forPlayer("desktop_purchases", GUARDS.full, { playerId: player, action });
  return {
    /** A game's items send the player id along while it is the signed-in player; the whole shop sends none. */
    storeItems(cursor: string | null, game: string | null, player: string | null): Promise<ItemPage> {
      const playerId = game !== null ? signedInMatch(session.snapshot, player) : null;
      return call("desktop_store_items", { cursor, game, playerId });
    },
    sparks(player: string, action: ArgsOf<"desktop_sparks">["action"]) {
      return forPlayer("desktop_sparks", GUARDS.account, { playerId: player, action });
    },
    itemPurchase(player: string, action: ItemAction) {
      return forPlayer("desktop_item_purchase", GUARDS.full, { playerId: player, action });
    },
    bundlePrice(player: string, gameId: string, key: string) {
      return forPlayer("desktop_bundle_price", GUARDS.full, { playerId: player, gameId, key }, ["playerId", "key"]);
    },
    ownedItems(player: string, gameId: string) {
      return forPlayer("desktop_owned_items", GUARDS.full, { playerId: player, gameId }, ["playerId", "gameId"]);
    },
    gamePurchase(player: string, gameId: string, action: ArgsOf<"desktop_game_purchase">["action"]) {
      return forPlayer("desktop_game_purchase", GUARDS.account, { playerId: player, gameId, action }, [
        "playerId",
        "gameId",
      ]);
    },
    /** The reply is also offered to the session, which republishes it when it is newer. */
    async gameCheckout(
      player: string,
      action: ArgsOf<"desktop_game_checkout">["action"],
    ): Promise<GameCheckoutSnapshot> {
      const reply = await forPlayer("desktop_game_checkout", GUARDS.full, { playerId: player, action }, []);
      session.offerCheckout(reply);
      return reply;
    },
    async purchases(player: string, cursor: string | null): Promise<PurchasesPage> {
      const reply = await purchasesAction(player, { kind: "page", cursor: cursor ?? null });
      if (reply.kind !== "page") return protocolFault("desktop_purchases");
      const { playerId, receipts, nextCursor } = reply;
      return { playerId, receipts, nextCursor };
    },
    async purchaseRefunds(player: string, commandId: string): Promise<RefundStatus> {
      const reply = await purchasesAction(player, { kind: "refund", commandId });
      if (reply.kind !== "refund" || reply.commandId !== commandId) return protocolFault("desktop_purchases");
      const { playerId, refunds } = reply;
      return { playerId, commandId, refunds };
    },
    /** The current payment view, then every change; an event during the first read wins over it. */
    onCheckoutChanged(callback: (view: CheckoutView | null) => void): Promise<Unlisten> {
      return follow("desktop-checkout", () => call("desktop_checkout_state", {}), callback);
    },
    mountCheckout(id: number): Promise<null> {
      return call("desktop_checkout_mount", { id });
    },
    closeCheckout(id: number): Promise<null> {
      return call("desktop_checkout_close", { id });
    },
    openCheckoutInBrowser(id: number): Promise<null> {
      return call("desktop_checkout_browser", { id });
    },
  };
}

export type CommerceOperations = ReturnType<typeof commerceOperations>;
