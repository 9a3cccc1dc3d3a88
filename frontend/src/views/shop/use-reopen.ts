// Reopens an item once it is among the loaded ones: the item a game shop's route asks for (its
// `filter`), once per view, or the item the player left for the sparks page (the way back's request,
// which is cleared once the item opens).

import { useEffect, useRef } from "preact/hooks";
import type { StoreItem } from "../../native/shop-records";
import { useViewParts } from "../../kit/view-parts";
import { useShopState } from "./shop-context";

export interface Reopening {
  /** True once the requested item was opened, or there is none. */
  readonly found: boolean;
}

export function useReopen(
  requested: string,
  items: readonly StoreItem[],
  owned: ReadonlySet<string> | null,
): Reopening {
  const { openProduct } = useShopState();
  const request = useViewParts().sparks.useReopenRequest();
  const opened = useRef<string | null>(null);
  const item = requested ? items.find((entry) => entry.itemId === requested) : undefined;
  const returned = request.item
    ? items.find((entry) => entry.itemId === request.item?.itemId && entry.gameId === request.item.gameId)
    : undefined;
  const open = (found: StoreItem) =>
    openProduct({ kind: "item", item: found, owned: owned?.has(found.itemId) ?? false }, { openGame: true });
  useEffect(() => {
    if (returned) {
      request.reopened();
      open(returned);
    } else if (item && opened.current !== requested) {
      opened.current = requested;
      open(item);
    }
  }, [requested, item, returned]);
  return { found: !requested || opened.current === requested || item !== undefined };
}
