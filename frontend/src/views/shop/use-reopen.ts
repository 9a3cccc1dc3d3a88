// Reopens a product once it is among the loaded ones: the item a link asks for, or the one the player
// left for the sparks page (its mark in the route's filter).

import { useEffect, useRef } from "preact/hooks";
import type { BundlePrice, StoreBundle, StoreItem } from "../../native/shop-records";
import { useShopState } from "./shop-context";

export interface Reopening {
  /** True once the requested product was opened, or there is none. */
  readonly found: boolean;
}

export function useReopen(
  mark: string,
  items: readonly StoreItem[],
  bundles: readonly StoreBundle[],
  owned: ReadonlySet<string> | null,
  prices: ReadonlyMap<string, BundlePrice>,
  gameTitle: string | null,
): Reopening {
  const { openProduct } = useShopState();
  const opened = useRef<string | null>(null);
  const item = mark && !mark.startsWith("bundle:") ? items.find((entry) => entry.itemId === mark) : undefined;
  const bundle = mark.startsWith("bundle:") ? bundles.find((entry) => `bundle:${entry.key}` === mark) : undefined;
  useEffect(() => {
    if (!mark || opened.current === mark) return;
    if (item) {
      opened.current = mark;
      openProduct({ kind: "item", item, owned: owned?.has(item.itemId) ?? false }, { openGame: true });
    } else if (bundle) {
      opened.current = mark;
      const gameId = items[0]?.gameId ?? "";
      openProduct({ kind: "bundle", bundle, gameId, gameTitle, personal: prices.get(bundle.key) ?? null });
    }
  }, [mark, item, bundle]);
  return { found: !mark || opened.current === mark || Boolean(item ?? bundle) };
}
