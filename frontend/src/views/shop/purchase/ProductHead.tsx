// The dialog's head: the product's art, its game and its price, or that it is owned.

import { PathImage } from "../../../kit/ArtSlot";
import { sparksText } from "../../../kit/format";
import { bundleOffer, endsText, itemPrice, ownedLine } from "../price-rules";
import type { Facts } from "../purchase-flow";
import type { Product } from "../shop-context";
import { SparksAmount, SparksPriceBlock } from "../SparksPrice";

function gameTitle(product: Product): string | null {
  return product.kind === "item" ? (product.item.gameTitle ?? null) : product.gameTitle;
}

export function ProductHead({ product, facts, now }: { product: Product; facts: Facts; now: number }) {
  const title = gameTitle(product);
  if (product.kind === "item") {
    const shown = itemPrice(product.item, now);
    const ends = endsText(shown.ends, now);
    return (
      <div class="shop-item-detail-head">
        <PathImage path={product.item.image ?? null} class="shop-item-detail-art" />
        {title ? <p class="item-detail-game">{title}</p> : null}
        <p class="shop-item-detail-price">
          {facts.owned ? (
            <span class="shop-owned-chip">Owned</span>
          ) : (
            <>
              <SparksAmount amount={shown.price} />
              {shown.was !== null ? <s class="shop-sparks-was">{sparksText(shown.was, true)}</s> : null}
              {ends ? <span class="shop-ends-text">{ends}</span> : null}
            </>
          )}
        </p>
      </div>
    );
  }
  const offer = bundleOffer(product.bundle, product.personal, now);
  const owned = ownedLine(offer.owned, offer.of);
  const ends = offer.state === "buyable" ? endsText(offer.ends, now) : null;
  return (
    <div class="shop-item-detail-head">
      <div class="shop-bundle-art">
        {product.bundle.contents.slice(0, 4).map((line) => (
          <PathImage key={line.itemId} path={line.image ?? null} />
        ))}
      </div>
      {title ? <p class="item-detail-game">{title}</p> : null}
      <p class="shop-item-detail-price">
        {offer.state === "owned" ? (
          <span class="shop-owned-chip">Owned</span>
        ) : (
          <SparksPriceBlock amount={offer.price} was={offer.was} save={offer.save} />
        )}
        {owned ? <span class="owned-line">{owned}</span> : null}
        {ends ? <span class="shop-ends-text">{ends}</span> : null}
      </p>
    </div>
  );
}
