// One game's or the whole shop's items and bundles, page by page: read again from the first page on
// connecting and whenever the store revision changes. Pages are read on the list's action runner: a
// first page runs in place of the read in flight, and losing the connection drops it.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import { useLocalRunner } from "../../state/action-runner";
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
  failed: boolean;
}

const EMPTY: Held = {
  items: [],
  bundles: [],
  loaded: false,
  cursor: null,
  used: new Set(),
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
  // The list says what failed; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const heldRef = useRef(held);
  heldRef.current = held;

  const load = useCallback(
    (first: boolean) => {
      const now = heldRef.current;
      if (!first && now.cursor === null) return;
      const cursor = first ? null : now.cursor;
      // A next page waits for the read in flight (the run is ignored); a first page replaces it.
      const read = () => {
        setHeld((before) => ({ ...(first ? EMPTY : before), failed: false }));
        return client.storeItems(cursor, game, player);
      };
      void (first ? runner.latest("page", read) : runner.run("page", read)).then((outcome) => {
        if (outcome.ok) {
          const page = outcome.value;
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
              failed: repeated,
            };
          });
        } else if ("error" in outcome) setHeld((before) => ({ ...before, failed: true }));
      });
    },
    [client, game, player],
  );

  useEffect(() => {
    if (!connected) {
      runner.drop("page");
      setHeld(EMPTY);
      return;
    }
    load(true);
  }, [connected, load, store]);

  return {
    ...held,
    loading: runner.isPending("page"),
    loadMore: () => load(false),
    retry: () => (held.loaded ? load(false) : load(true)),
  };
}
