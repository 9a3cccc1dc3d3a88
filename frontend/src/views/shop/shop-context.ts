// The item shop's page-wide state, made at the app root: the store and owned revisions that make the
// lists read again, the open purchase dialog (a dialog of the page that opened it), and the player's
// spending eligibility from the sparks state.

import type { BundlePrice, StoreBundle, StoreItem } from "../../native/shop-records";
import type { PageScope } from "../../shell/page-scope";
import type { ReopenItem } from "../../kit/view-parts";
import { domainSlot } from "../../state/domain-state";
import { createStore, useStore, type Store } from "../../state/store";

export type Product =
  | { readonly kind: "item"; readonly item: StoreItem; readonly owned: boolean }
  | {
      readonly kind: "bundle";
      readonly bundle: StoreBundle;
      readonly gameId: string;
      readonly gameTitle: string | null;
      readonly personal: BundlePrice | null;
    };

export interface OpenDialog {
  readonly product: Product;
  readonly buyAtOnce: boolean;
  readonly openGame: boolean;
  /** Each opening is a fresh dialog. */
  readonly key: number;
}

export interface Revisions {
  readonly store: number;
  readonly owned: number;
}

/** The item shop's state, made once at the app root and shared by the shop page, a game's shop and the rail. */
export interface ShopState {
  /** Advanced to make the lists (store) or the owned items (owned) read again. */
  readonly revisions: Store<Revisions>;
  /** The open purchase dialog; leaving its page closes it. */
  readonly dialog: Store<OpenDialog | null>;
  advanceStore(): void;
  advanceOwned(): void;
  openProduct(product: Product, options?: { buyAtOnce?: boolean; openGame?: boolean }): void;
  closeProduct(): void;
  /** True the first time a purchase's completion is seen, whichever dialog saw it. */
  firstCompletion(requestId: string): boolean;
}

export function createShopState(scope: PageScope): ShopState {
  const revisions = createStore<Revisions>({ store: 0, owned: 0 });
  const dialog = scope.dialog<OpenDialog>();
  const completed = new Set<string>();
  let openings = 0;
  return {
    revisions,
    dialog,
    advanceStore: () => revisions.set({ ...revisions.get(), store: revisions.get().store + 1 }),
    advanceOwned: () => revisions.set({ ...revisions.get(), owned: revisions.get().owned + 1 }),
    openProduct(product, options = {}) {
      openings += 1;
      dialog.set({
        product,
        buyAtOnce: options.buyAtOnce === true,
        openGame: options.openGame === true,
        key: openings,
      });
    },
    closeProduct: () => dialog.set(null),
    firstCompletion(requestId) {
      if (completed.has(requestId)) return false;
      completed.add(requestId);
      return true;
    },
  };
}

export const SHOP_STATE = domainSlot<ShopState>("shop");

export const useShopState = (): ShopState => SHOP_STATE.use();

export function useShopRevisions(): Revisions {
  return useStore(useShopState().revisions);
}

export function useOpenDialog(): OpenDialog | null {
  return useStore(useShopState().dialog);
}

/** What the way back from the sparks page reopens: an item, never a bundle. */
export function reopenOf(product: Product): ReopenItem | null {
  return product.kind === "item" ? { gameId: product.item.gameId, itemId: product.item.itemId } : null;
}

export const ALLOWED = "allowed";
