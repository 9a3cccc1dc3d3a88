// What the sparks views and the game purchase area say.

import type { Game } from "../../native/store-records";
import { moneyText } from "../../kit/game-texts";

/** The sale part of a paid game's price block: "−" and the percent, and the struck base price; null when not on sale. */
export function gameSaleText(game: Game): { discount: string; base: string } | null {
  const price = game.price;
  if (!price || price.finalMinor >= price.baseMinor) return null;
  return { discount: `−${price.discountPercent}%`, base: moneyText(price.baseMinor, price.currency) };
}

const SPARKS_ERRORS: Readonly<Record<string, string>> = {
  sign_in_required: "Sign in again to check your Sparks.",
  invalid_response: "We couldn’t verify your purchase. Check again before starting another.",
  storage_unavailable: "Orlume couldn’t save your purchase. Check your available storage and try again.",
  forbidden: "Sparks purchasing isn’t available for this account.",
  purchase_pending: "Finish or cancel your current purchase first.",
  purchase_removed:
    "Your earlier purchase couldn’t continue, so it was removed from this computer. Any completed payment will credit your Sparks.",
  busy: "Orlume is checking your purchase. Try again in a moment.",
};

export function sparksErrorText(code: string): string {
  return SPARKS_ERRORS[code] ?? "We couldn’t reach the Sparks store. Check again in a moment.";
}

const GAME_PURCHASE_ERRORS: Readonly<Record<string, string>> = {
  age_required: "Add your birthday in your account before buying games.",
  adult_required: "You must be 18 or older to buy games.",
  content_restricted: "This game is not available for your account.",
  not_for_sale: "This game is not for sale right now.",
  not_purchasable: "This game cannot be purchased right now.",
  coming_soon: "This game isn’t out yet. You can buy it once it’s released.",
  payment_pending: "A payment for this game is still being confirmed. Check your purchase in a moment.",
  payment_provider_rejected: "The payment service couldn’t start your checkout. Try again in a moment.",
  sign_in_required: "Sign in again to check your purchase.",
  storage_unavailable: "Your purchase could not be saved on this computer. Try again.",
};

export function gamePurchaseErrorText(code: string): string {
  return GAME_PURCHASE_ERRORS[code] ?? "We couldn’t check your purchase. Try again.";
}

const digits = new Intl.NumberFormat(undefined, { maximumFractionDigits: 0 });

/** "1,200 Sparks" in the system locale's digits. */
export function sparksText(amount: number): string {
  return `${digits.format(amount)} ${amount === 1 ? "Spark" : "Sparks"}`;
}

export function balanceText(amount: number): string {
  return `${digits.format(amount)} Sparks`;
}

export function packMoneyText(pack: { fiatMinorAmount: number; currency: string }): string {
  return moneyText(pack.fiatMinorAmount, pack.currency);
}

export const BLOCK_TEXTS: Readonly<Record<string, string>> = {
  age_required: "Complete your birthday in account setup to buy Sparks.",
  adult_required:
    "Purchases are only available to adults aged 18 or older. Your birthday can’t be changed here. Contact support for corrections.",
};
export const BLOCKED_TEXT = "Purchasing is unavailable right now. Refresh to check again.";
