// A paid game's price on its game page: on sale, the "−" chip and the struck base price first, then
// the game's price text.

import type { Game } from "../../native/store-records";
import { gamePriceText } from "../../kit/game-texts";
import { gameSaleText } from "./texts";

export function GamePriceBlock({ game, class: extra }: { game: Game; class?: string }) {
  const sale = gameSaleText(game);
  return (
    <span class={`price-block game-price-block ${extra ?? ""}`}>
      {sale ? <span class="discount-chip">{sale.discount}</span> : null}
      {sale ? <s class="price-base">{sale.base}</s> : null}
      <span class="price-amount">{gamePriceText(game)}</span>
    </span>
  );
}
