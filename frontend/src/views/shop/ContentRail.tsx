// "Content for this game" on a game page: its first three items, and the way into its shop.

import type { Game } from "../../native/store-records";
import { useStoreServices } from "../../kit/store-services";
import { ItemGrid } from "./ItemCard";
import { ShopDialogHost } from "./PurchaseDialog";
import { useOpenDialog } from "./shop-context";
import { useNow } from "./SparksPrice";
import { useItemList } from "./use-item-list";
import { useOwnedItems } from "./use-personal";
import { useReopen } from "./use-reopen";
import "./shop.css";

export function ContentRail({ game }: { game: Game }) {
  const { shell } = useStoreServices();
  const now = useNow();
  const list = useItemList(game.id);
  const owned = useOwnedItems(game.id);
  const dialog = useOpenDialog();
  useReopen("", list.items, owned);
  if (list.items.length === 0) return <ShopDialogHost dialog={dialog} />;
  const more = list.items.length > 3 || list.cursor !== null;
  const openShop = () => shell.navigate("shop", { game: game.id });
  return (
    <section class="shop-content-rail" aria-labelledby="content-rail-heading">
      <div class="shop-group-head">
        <div>
          <h2 id="content-rail-heading">Content for this game</h2>
          <p>{`Items for ${game.title}, priced in Sparks.`}</p>
        </div>
        <button type="button" class="button button-quiet" onClick={openShop}>
          {more ? "Browse all" : "Open Game Shop"}
        </button>
      </div>
      <ItemGrid items={list.items.slice(0, 3)} owned={owned} now={now} />
      <ShopDialogHost dialog={dialog} />
    </section>
  );
}
