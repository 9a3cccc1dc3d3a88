// One game's or the whole shop's items and bundles, page by page: read again from the first page on
// connecting and whenever the store revision changes.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import type { StoreBundle, StoreItem } from "../../native/shop-records";
import { useStoreServices } from "../../kit/store-services";
import { useShopRevisions } from "./shop-context";

export interface ItemList {
  readonly items: readonly StoreItem[];
  readonly bundles: readonly StoreBundle[];
  /** Null before the first answer. */
  readonly loaded: boolean;
  readonly cursor: string | null;
  readonly loading: boolean;
  readonly failed: boolean;
  loadMore(): void;
  retry(): void;
}

interface Held {
  items: StoreItem[];
  bundles: StoreBundle[];
  loaded: boolean;
  cursor: string | null;
  used: Set<string>;
  loading: boolean;
  failed: boolean;
}

const EMPTY: Held = {
  items: [],
  bundles: [],
  loaded: false,
  cursor: null,
  used: new Set(),
  loading: false,
  failed: false,
};

function mergeBy<T>(held: readonly T[], more: readonly T[], key: (value: T) => string): T[] {
  const seen = new Set(held.map(key));
  return [...held, ...more.filter((value) => !seen.has(key(value)) && seen.add(key(value)))];
}

export function useItemList(game: string | null): ItemList {
  const { client, connected, player } = useStoreServices();
  const { store } = useShopRevisions();
  const [held, setHeld] = useState<Held>(EMPTY);
  const generation = useRef(0);
  const heldRef = useRef(held);
  heldRef.current = held;

  const load = useCallback(
    (first: boolean) => {
      const now = heldRef.current;
      if (!first && (now.loading || now.cursor === null)) return;
      const mine = first ? ++generation.current : generation.current;
      const cursor = first ? null : now.cursor;
      setHeld((before) => ({ ...(first ? EMPTY : before), loading: true, failed: false }));
      client.storeItems(cursor, game, player).then(
        (page) => {
          if (mine !== generation.current) return;
          setHeld((before) => {
            const next = page.nextCursor ?? null;
            const repeated = next !== null && (before.used.has(next) || next === cursor);
            return {
              items: mergeBy(before.items, page.items, (item) => item.itemId),
              bundles: mergeBy(before.bundles, page.bundles ?? [], (bundle) => bundle.key),
              loaded: true,
              // A cursor handed out again ends the paging as a failure.
              cursor: repeated ? before.cursor : next,
              used: cursor === null ? before.used : new Set([...before.used, cursor]),
              loading: false,
              failed: repeated,
            };
          });
        },
        () => mine === generation.current && setHeld((before) => ({ ...before, loading: false, failed: true })),
      );
    },
    [client, game, player],
  );

  useEffect(() => {
    if (!connected) {
      generation.current += 1;
      setHeld(EMPTY);
      return;
    }
    load(true);
  }, [connected, load, store]);

  return {
    ...held,
    loadMore: () => load(false),
    retry: () => (held.loaded ? load(false) : load(true)),
  };
}
