// What the sparks views draw and know for other areas' pages: a game's price and purchase controls,
// ownership, the balance and whether the player may spend.

import type { ViewParts } from "../../kit/view-parts";
import { SparksBalanceBlock } from "./BalanceBlock";
import { GamePriceBlock } from "./GamePriceBlock";
import { GamePurchaseArea } from "./GamePurchaseArea";
import { useOwnsGame } from "./owned-games";
import { useReopenRequest, useSparksReturn } from "./sparks-page-state";
import { useSparks, useSparksActive, useSparksStore } from "./SparksProvider";
import { balanceText } from "./texts";
import { useSpendingEligibility } from "./use-spending";

function useBalanceText(): string {
  useSparksActive();
  const sparks = useSparks();
  if (sparks.error !== null) return "Unavailable";
  return sparks.state?.balance ? balanceText(sparks.state.balance.amount) : "…";
}

export const SPARKS_PARTS: ViewParts["sparks"] = {
  PurchaseArea: GamePurchaseArea,
  useOwns: useOwnsGame,
  PriceBlock: GamePriceBlock,
  BalanceBlock: SparksBalanceBlock,
  useBalanceText,
  useSpendingEligibility,
  useGoToSparks: () => useSparksReturn().goToSparks,
  useReopenRequest,
  useWallet: useSparksStore,
};
