// The shop: every game's items grouped by game, or with a game in the route that game's shop with its
// bundles, search and filters.

import type { ViewProps } from "../../kit/view-types";
import { GameShopPage } from "./GameShopPage";
import { ShopDialogHost } from "./PurchaseDialog";
import { ItemGrid } from "./ItemCard";
import { useOpenDialog } from "./shop-context";
import { ItemsSkeleton, MoreRow } from "./ShopStates";
import { StoreState } from "../../kit/StoreStates";
import { useStoreServices } from "../../kit/store-services";
import { useNow } from "./SparksPrice";
import { useItemList } from "./use-item-list";
import { useReopen } from "./use-reopen";
import type { StoreItem } from "../../native/shop-records";
import "./shop.css";

export function ShopPage({ route }: ViewProps) {
  const dialog = useOpenDialog();
  return (
    <>
      {route.game ? <GameShopPage key={route.game} game={route.game} mark={route.filter} /> : <WholeShop />}
      <ShopDialogHost dialog={dialog} />
    </>
  );
}

const NOTHING_YET = "Nothing here yet. Items appear as soon as the creator puts them on sale.";
const NO_STORE = "The Store isn’t available right now. You can still explore games and return here later.";

function groupByGame(items: readonly StoreItem[]) {
  const groups = new Map<string, StoreItem[]>();
  for (const item of items) groups.set(item.gameId, [...(groups.get(item.gameId) ?? []), item]);
  return [...groups.entries()];
}

function WholeShop() {
  const { shell } = useStoreServices();
  const now = useNow();
  const list = useItemList(null);
  useReopen("", list.items, null);
  const browse = (
    <button type="button" class="button" onClick={() => shell.navigate("discover")}>
      Browse games
    </button>
  );
  return (
    <section class="shop-page" aria-labelledby="shop-heading">
      <header class="shop-header">
        <h1 id="shop-heading">Shop</h1>
        <p>
          Sparks, plus passes, items and upgrades from games on Orlume. Every item shows its game and its price in
          Sparks.
        </p>
      </header>
      <div class="shop-sparks">
        <h2>Sparks</h2>
        <p>Spend Sparks on items in any game on Orlume.</p>
        <button type="button" class="button button-primary" onClick={() => shell.navigate("sparks")}>
          Get Sparks
        </button>
      </div>
      {!list.loaded && list.failed ? (
        <StoreState title="The shop can’t load right now" body={NO_STORE}>
          {browse}
        </StoreState>
      ) : !list.loaded ? (
        <ItemsSkeleton />
      ) : list.items.length === 0 ? (
        <StoreState title="No items yet" body={NOTHING_YET}>
          {browse}
        </StoreState>
      ) : (
        <>
          {groupByGame(list.items).map(([gameId, items]) => (
            <section class="shop-group" key={gameId} aria-label={items[0]?.gameTitle ?? "Items"}>
              <div class="shop-group-head">
                <h2>{items[0]?.gameTitle ?? "Items"}</h2>
                <button
                  type="button"
                  class="button button-quiet"
                  onClick={() => shell.navigate("discover", { game: gameId })}
                >
                  Open game
                </button>
              </div>
              <ItemGrid items={items} owned={null} now={now} openGame />
            </section>
          ))}
          <MoreRow list={list} />
        </>
      )}
    </section>
  );
}
