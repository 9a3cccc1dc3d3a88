// The price of a game: a discount chip when it is on sale, then the amount or "Free to play".

import type { Game } from "../native/store-records";
import { priceBlockText } from "./game-texts";

export function PriceBlock({ game, class: extra }: { game: Game; class?: string }) {
  const text = priceBlockText(game);
  if (!text) return null;
  return (
    <span class={`price-block ${extra ?? ""}`}>
      {text.discount ? <span class="discount-chip">{text.discount}</span> : null}
      <span class="price-amount">{text.amount}</span>
    </span>
  );
}
