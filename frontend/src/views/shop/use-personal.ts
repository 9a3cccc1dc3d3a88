// What the shop knows of the signed-in player in one game: the personal price of each bundle and the
// items the player owns (known only after a successful answer).

import { useEffect, useState } from "preact/hooks";
import type { BundlePrice, StoreBundle } from "../../native/shop-records";
import { useStoreServices } from "../../kit/store-services";
import { useShopRevisions } from "./shop-context";

/** Read again when the owned revision changes too: a purchase changes the price of the bundles holding its items. */
export function useBundlePrices(gameId: string, bundles: readonly StoreBundle[]): ReadonlyMap<string, BundlePrice> {
  const { client, player } = useStoreServices();
  const { store, owned } = useShopRevisions();
  const [prices, setPrices] = useState<ReadonlyMap<string, BundlePrice>>(new Map());
  const keys = bundles.map((bundle) => bundle.key).join("\n");
  useEffect(() => {
    setPrices(new Map());
    if (!player || !keys) return;
    let current = true;
    for (const key of keys.split("\n")) {
      client.bundlePrice(player, gameId, key).then(
        (price) => {
          if (!current || price.playerId !== player || price.gameId !== gameId) return;
          setPrices((before) => new Map(before).set(key, price));
        },
        () => {
          if (!current) return;
          setPrices((before) => {
            const next = new Map(before);
            next.delete(key);
            return next;
          });
        },
      );
    }
    return () => {
      current = false;
    };
  }, [client, player, gameId, keys, store, owned]);
  return prices;
}

/** The ids of the items the player owns in the game, or null while not known. */
export function useOwnedItems(gameId: string | null): ReadonlySet<string> | null {
  const { client, player } = useStoreServices();
  const { store, owned } = useShopRevisions();
  const [items, setItems] = useState<ReadonlySet<string> | null>(null);
  useEffect(() => {
    setItems(null);
    if (!player || !gameId) return;
    let current = true;
    client.ownedItems(player, gameId).then(
      (answer) => current && setItems(new Set(answer.itemIds)),
      () => current && setItems(null),
    );
    return () => {
      current = false;
    };
  }, [client, player, gameId, store, owned]);
  return items;
}
