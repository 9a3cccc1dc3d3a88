// One game's shop: its bundles with the player's prices, its items with ownership, search and filters,
// and the dialog of a requested item.

import { useEffect, useState } from "preact/hooks";
import type { BundlePrice, StoreBundle, StoreItem } from "../../native/shop-records";
import { useViewParts } from "../../kit/view-parts";
import { StoreState } from "../../kit/StoreStates";
import { useStoreServices } from "../../kit/store-services";
import { BundleCard, ItemGrid } from "./ItemCard";
import { bundleOffer } from "./price-rules";
import { useShopState } from "./shop-context";
import { ItemsSkeleton, MoreRow } from "./ShopStates";
import { useNow } from "./SparksPrice";
import { useItemList } from "./use-item-list";
import { useBundlePrices, useOwnedItems } from "./use-personal";
import { useReopen } from "./use-reopen";

type Products = "all" | "items" | "bundles";
type Ownership = "all" | "owned" | "unowned";

const NOTHING_YET = "Nothing here yet. Items appear as soon as the creator puts them on sale.";

export function matchesSearch(item: StoreItem, search: string): boolean {
  const wanted = search.trim().toLowerCase();
  return `${item.name} ${item.description}`.toLowerCase().includes(wanted);
}

function ownershipMatches(owned: boolean, filter: Ownership): boolean {
  return filter === "all" || (filter === "owned") === owned;
}

export function GameShopPage({ game, mark }: { game: string; mark: string }) {
  const services = useStoreServices();
  const { openProduct } = useShopState();
  const { shell, player } = services;
  const { detail } = useViewParts().game.useDetail(services, game);
  const title = detail?.game.title ?? null;
  const now = useNow();
  const list = useItemList(game);
  const prices = useBundlePrices(game, list.bundles);
  const owned = useOwnedItems(game);
  const [search, setSearch] = useState("");
  const [products, setProducts] = useState<Products>("all");
  const [ownership, setOwnership] = useState<Ownership>("all");
  const reopen = useReopen(mark, list.items, owned);
  const known = owned !== null;
  const filtering = search.trim() !== "" || ownership !== "all";

  // Further pages load at once while a search or a filter needs them, or a requested item is missing.
  useEffect(() => {
    if (list.cursor !== null && !list.loading && !list.failed && (filtering || !reopen.found)) list.loadMore();
  }, [list.cursor, list.loading, list.failed, filtering, reopen.found]);

  const items = list.items.filter(
    (item) => matchesSearch(item, search) && (!known || ownershipMatches(owned.has(item.itemId), ownership)),
  );
  const bundles = list.bundles.filter((bundle) => {
    if (ownership === "all") return true;
    const personal = prices.get(bundle.key);
    if (!personal) return false;
    const state = bundleOffer(bundle, personal, now).state;
    return ownership === "owned" ? state === "owned" : state === "buyable";
  });
  const openBundle = (bundle: StoreBundle, personal: BundlePrice | null, buyAtOnce = false) =>
    openProduct({ kind: "bundle", bundle, gameId: game, gameTitle: title, personal }, { buyAtOnce });

  return (
    <section class="shop-page game-shop" aria-labelledby="game-shop-heading">
      <nav class="breadcrumb" aria-label="Breadcrumb">
        <button type="button" class="text-link" onClick={() => shell.navigate("discover")}>
          All Games
        </button>
        <span aria-hidden="true">›</span>
        <button type="button" class="text-link" onClick={() => shell.navigate("discover", { game })}>
          {title ?? "Game"}
        </button>
        <span aria-hidden="true">›</span>
        <span>Game Store</span>
      </nav>
      <header class="shop-header">
        <h1 id="game-shop-heading">{title ? `${title} shop` : "Game Shop"}</h1>
        <p>{`Items for ${title ?? "this game"}, priced in Sparks. What you buy stays with your Orlume account.`}</p>
      </header>
      <div class="shop-filters">
        <label>
          <span>Search items</span>
          <input type="search" value={search} onInput={(event) => setSearch(event.currentTarget.value)} />
        </label>
        <label>
          <span>Products</span>
          <select value={products} onChange={(event) => setProducts(event.currentTarget.value as Products)}>
            <option value="all">All products</option>
            <option value="items">Items</option>
            <option value="bundles">Bundles</option>
          </select>
        </label>
        <label>
          <span>Ownership</span>
          <select value={ownership} onChange={(event) => setOwnership(event.currentTarget.value as Ownership)}>
            <option value="all">All items</option>
            <option value="owned" disabled={!known}>
              Owned
            </option>
            <option value="unowned" disabled={!known}>
              Not owned
            </option>
          </select>
        </label>
      </div>
      {!known && (player || ownership !== "all") ? (
        <p class="shop-note" role="note">
          Ownership filters are unavailable until Orlume can confirm your items.{" "}
          {ownership !== "all" ? (
            <button type="button" class="text-link" onClick={() => setOwnership("all")}>
              Show all items
            </button>
          ) : null}
        </p>
      ) : null}
      {mark && list.loaded && list.cursor === null && !reopen.found ? (
        <p class="notice" role="status">
          This item is no longer available. You can still browse this game’s store.
        </p>
      ) : null}
      {!list.loaded && list.failed ? (
        <StoreState
          title="Game Shop"
          body="The Store isn’t available right now. You can still explore games and return here later."
        >
          <button type="button" class="button" onClick={list.retry}>
            Try again
          </button>
        </StoreState>
      ) : !list.loaded ? (
        <ItemsSkeleton />
      ) : list.items.length === 0 && list.bundles.length === 0 ? (
        <StoreState title="No products yet" body={NOTHING_YET}>
          <button type="button" class="text-link" onClick={() => shell.navigate("shop")}>
            Open Store
          </button>
        </StoreState>
      ) : (
        <>
          {products !== "items" && bundles.length > 0 ? (
            <section class="shop-group" aria-labelledby="bundles-heading">
              <h2 id="bundles-heading">Bundles</h2>
              <div class="shop-grid">
                {bundles.map((bundle) => {
                  const personal = prices.get(bundle.key) ?? null;
                  return (
                    <BundleCard
                      key={bundle.key}
                      bundle={bundle}
                      personal={personal}
                      now={now}
                      onOpen={() => openBundle(bundle, personal)}
                      onBuy={() => openBundle(bundle, personal, true)}
                    />
                  );
                })}
              </div>
            </section>
          ) : null}
          {products !== "bundles" ? (
            <section class="shop-group" aria-label="Items">
              <ItemGrid items={items} owned={owned} now={now} />
              {items.length === 0 && !list.loading && (known || ownership === "all") ? (
                <p>No items match these filters.</p>
              ) : null}
            </section>
          ) : null}
          <MoreRow list={list} />
        </>
      )}
      <footer class="shop-footer">
        <h2>Looking for more?</h2>
        <button type="button" class="text-link" onClick={() => shell.navigate("shop")}>
          Browse the shop
        </button>
      </footer>
    </section>
  );
}
