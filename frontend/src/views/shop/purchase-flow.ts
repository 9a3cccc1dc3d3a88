// The purchase dialog's rules: what the product costs, which action asks for its quote, which quote in
// the item-shop state is this product's, and which screen each state shows.

import type { ItemAction, ItemQuote, ItemShopState } from "../../native/shop-records";
import { bundleOffer, itemPrice } from "./price-rules";
import type { Product } from "./shop-context";

export interface Facts {
  readonly price: number;
  readonly owned: boolean;
  readonly buyable: boolean;
}

export function productFacts(product: Product, now: number, problem: string | null): Facts {
  if (product.kind === "item") {
    const owned = product.owned || problem === "already_owned";
    const price = itemPrice(product.item, now).price;
    return { price, owned, buyable: Boolean(product.item.offerId) && price > 0 && !owned };
  }
  const offer = bundleOffer(product.bundle, product.personal, now);
  const buyable = offer.state === "buyable";
  return { price: buyable ? offer.price : 0, owned: !buyable, buyable };
}

export function reviewAction(product: Product, facts: Facts): ItemAction | null {
  if (product.kind === "item") {
    const { gameId, offerId } = product.item;
    return offerId ? { kind: "review", gameId, offerId, expectedSparks: facts.price } : null;
  }
  if (!facts.buyable) return null;
  const { key, version } = product.bundle;
  return { kind: "review_bundle", gameId: product.gameId, key, version, expectedSparks: facts.price };
}

/** The state's quote when it is for this product. */
export function currentQuote(state: ItemShopState | null, product: Product): ItemQuote | null {
  const quote = state?.purchase ?? null;
  if (!quote) return null;
  if (product.kind === "item") {
    return !state?.bundle && quote.lines[0]?.offerId === product.item.offerId ? quote : null;
  }
  return state?.bundle?.key === product.bundle.key ? quote : null;
}

export interface ProblemMessage {
  readonly title: string;
  readonly text: string;
}

export function problemMessage(problem: string | null, product: Product): ProblemMessage | null {
  switch (problem) {
    case "item_changed":
      return { title: "Item changed", text: "Refresh Store before buying this item." };
    case "price_changed":
      return { title: "The price changed", text: "Check the new price before buying." };
    case "already_owned":
      return {
        title: product.kind === "bundle" ? "You already own everything in this bundle." : "You already own this item.",
        text: "Nothing was bought.",
      };
    case "purchase_pending":
      return {
        title: "Your purchase is still being confirmed",
        text: "Don’t buy again. Check its status, or try again when it finishes.",
      };
    default:
      return null;
  }
}

/** Problems with a message (or the eligibility block) of their own; the others show as the error. */
export const OWN_MESSAGE = new Set(["item_changed", "price_changed", "already_owned", "purchase_pending", "forbidden"]);

export type Screen =
  | { readonly kind: "changed"; readonly message: ProblemMessage }
  | { readonly kind: "approval"; readonly quote: ItemQuote; readonly short: boolean }
  | { readonly kind: "waiting"; readonly quote: ItemQuote }
  | { readonly kind: "purchased"; readonly quote: ItemQuote }
  | { readonly kind: "ended"; readonly quote: ItemQuote }
  | { readonly kind: "product" };

/** The screen of the state, in order of precedence. */
export function screenOf(state: ItemShopState | null, product: Product, facts: Facts): Screen {
  const problem = state?.problem ?? null;
  const quote = currentQuote(state, product);
  const waiting = quote?.state === "awaiting_approval" ? quote : null;
  const changed =
    problem === "item_changed" ||
    problem === "price_changed" ||
    (waiting !== null && waiting.totalSparks !== facts.price);
  const message = problemMessage(problem, product) ?? {
    title: "The price changed",
    text: "Check the new price before buying.",
  };
  if (changed) return { kind: "changed", message };
  if (waiting) {
    const balance = state?.balance?.amount;
    return { kind: "approval", quote: waiting, short: balance !== undefined && balance < waiting.totalSparks };
  }
  if (!quote) return { kind: "product" };
  if (quote.state === "pending" || quote.state === "manual_review") return { kind: "waiting", quote };
  if (quote.state === "purchased") return { kind: "purchased", quote };
  return { kind: "ended", quote };
}

export function endedTitle(quote: ItemQuote): string {
  if (quote.state === "rejected") {
    return quote.errorCode === "insufficient_funds" ? "Not enough Sparks" : "Purchase couldn’t be completed";
  }
  return quote.state === "declined" ? "Purchase cancelled" : "This offer ended";
}

/** A quote that is neither waiting for approval nor still being confirmed. */
export function settled(quote: ItemQuote): boolean {
  return quote.state !== "awaiting_approval" && quote.state !== "pending" && quote.state !== "manual_review";
}
