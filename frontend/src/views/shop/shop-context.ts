// The item shop's page-wide state: the store and owned revisions that make the lists read again, the
// open purchase dialog, and the player's spending eligibility from the sparks state.

import type { BundlePrice, StoreBundle, StoreItem } from "../../native/shop-records";
import { createStore, useStore } from "../../state/store";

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

const revisions = createStore({ store: 0, owned: 0 });
const dialog = createStore<OpenDialog | null>(null);
let openings = 0;

export function useShopRevisions() {
  return useStore(revisions);
}

export function advanceStore(): void {
  revisions.set({ ...revisions.get(), store: revisions.get().store + 1 });
}

export function advanceOwned(): void {
  revisions.set({ ...revisions.get(), owned: revisions.get().owned + 1 });
}

export function useOpenDialog(): OpenDialog | null {
  return useStore(dialog);
}

export function openProduct(product: Product, options: { buyAtOnce?: boolean; openGame?: boolean } = {}): void {
  openings += 1;
  dialog.set({ product, buyAtOnce: options.buyAtOnce === true, openGame: options.openGame === true, key: openings });
}

export function closeProduct(): void {
  dialog.set(null);
}

/** The id remembered on the way to the sparks page: an item's id, or "bundle:" and a bundle's key. */
export function productMark(product: Product): string {
  return product.kind === "item" ? product.item.itemId : `bundle:${product.bundle.key}`;
}

export const ALLOWED = "allowed";

export { useSpendingEligibility } from "../sparks/use-spending";
