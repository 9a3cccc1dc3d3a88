// A store item's card and a bundle's card: art, name, then "Owned" or the price and a "Buy" pill.

import type { JSX } from "preact";
import type { BundlePrice, StoreBundle, StoreItem } from "../../native/shop-records";
import { ArtPlaceholder, PathImage } from "../../kit/ArtSlot";
import type { CardItem, ItemCardProps } from "../../kit/view-parts";
import { useShopState } from "./shop-context";
import { sparksText } from "../../kit/format";
import { bundleOffer, endsText, itemPrice, itemsCount, ownedLine } from "./price-rules";
import { SparksAmount, SparksPriceBlock } from "./SparksPrice";

/** Opens the card unless the click was on another button or link inside it. */
function opener(open: () => void) {
  return (event: JSX.TargetedMouseEvent<HTMLElement>) => {
    const target = event.target as HTMLElement;
    const control = target.closest("button, a");
    if (control && !control.classList.contains("shop-card-name")) return;
    open();
  };
}

export function ItemCard({ item, owned, now, buyable, onOpen, onBuy }: ItemCardProps) {
  const shown = itemPrice(item, now);
  const ends = endsText(shown.ends, now);
  const canBuy = buyable && !owned && Boolean(item.offerId) && shown.price > 0;
  return (
    <article class="shop-card" data-item={item.itemId} onClick={opener(onOpen)}>
      <PathImage path={item.image ?? null} class="shop-card-art" />
      <button type="button" class="shop-card-name" onClick={onOpen}>
        {item.name}
      </button>
      <p class="shop-card-text">{item.description}</p>
      <div class="shop-card-foot">
        {owned ? (
          <span class="shop-owned-chip">Owned</span>
        ) : (
          <span class="shop-card-price">
            {shown.was !== null ? <s class="shop-sparks-was">{sparksText(shown.was, true)}</s> : null}
            {ends ? <span class="shop-ends-text">{ends}</span> : null}
            <SparksAmount amount={shown.price} />
          </span>
        )}
        {canBuy ? (
          <button
            type="button"
            class="button button-primary shop-buy"
            aria-label={`Buy ${item.name} for ${sparksText(shown.price)}`}
            onClick={onBuy}
          >
            Buy
          </button>
        ) : null}
      </div>
    </article>
  );
}

/** A grid of item cards that open their item, or buy it at once. */
export function ItemGrid(props: {
  items: readonly StoreItem[];
  owned: ReadonlySet<string> | null;
  now: number;
  openGame?: boolean;
}) {
  const { items, owned, now, openGame = false } = props;
  const { openProduct } = useShopState();
  return (
    <div class="shop-grid">
      {items.map((item) => {
        const mine = owned?.has(item.itemId) ?? false;
        const open = (buyAtOnce: boolean) => openProduct({ kind: "item", item, owned: mine }, { openGame, buyAtOnce });
        return (
          <ItemCard
            key={item.itemId}
            item={item}
            owned={mine}
            now={now}
            buyable
            onOpen={() => open(false)}
            onBuy={() => open(true)}
          />
        );
      })}
    </div>
  );
}

interface BundleCardProps {
  bundle: StoreBundle;
  personal: BundlePrice | null;
  now: number;
  onOpen(): void;
  onBuy(): void;
}

export function BundleCard({ bundle, personal, now, onOpen, onBuy }: BundleCardProps) {
  const offer = bundleOffer(bundle, personal, now);
  const buyable = offer.state === "buyable";
  const ends = buyable ? endsText(offer.ends, now) : null;
  return (
    <article class="shop-card bundle-card" data-bundle={bundle.key} onClick={opener(onOpen)}>
      <div class="shop-bundle-art">
        {bundle.contents
          .slice(0, 4)
          .map((line) =>
            line.image ? <PathImage key={line.itemId} path={line.image} /> : <ArtPlaceholder key={line.itemId} />,
          )}
      </div>
      <button type="button" class="shop-card-name" onClick={onOpen}>
        {bundle.name}
      </button>
      <p class="shop-card-meta">
        {ownedLine(offer.owned, offer.of) ?? itemsCount(offer.of)}
        {ends ? <span class="shop-ends-text"> · {ends}</span> : null}
      </p>
      <div class="shop-card-foot">
        {buyable ? (
          <>
            <SparksPriceBlock amount={offer.price} was={offer.was} save={offer.save} />
            <button
              type="button"
              class="button button-primary shop-buy"
              aria-label={`Buy ${bundle.name} for ${sparksText(offer.price)}`}
              onClick={onBuy}
            >
              Buy
            </button>
          </>
        ) : (
          <span class="shop-owned-chip">Owned</span>
        )}
      </div>
    </article>
  );
}
