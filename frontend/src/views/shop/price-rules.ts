// Price texts of the item shop: sale ends, savings and a bundle's offer for the player.

import type { BundlePrice, StoreBundle, StoreItem } from "../../native/shop-records";
import { sparksText } from "../../kit/format";

/** The date when it lies in the future, else null. */
export function activeEnd(iso: string | null | undefined, now: number): number | null {
  if (!iso) return null;
  const at = Date.parse(iso);
  return Number.isFinite(at) && at > now ? at : null;
}

export function savePercent(regular: number, price: number): number {
  return regular <= 0 || price >= regular ? 0 : Math.floor(((regular - price) * 100) / regular);
}

const HOUR = 3_600_000;
const plural = (count: number, noun: string) => `${count} ${noun}${count === 1 ? "" : "s"}`;

/** "Ends in 2 days", "Ends in 5 hours", "Ends in 1 minute"; null without an active end. */
export function endsText(end: number | null, now: number): string | null {
  if (end === null || end <= now) return null;
  const left = end - now;
  if (left >= 48 * HOUR) return `Ends in ${plural(Math.floor(left / (24 * HOUR)), "day")}`;
  if (left >= HOUR) return `Ends in ${plural(Math.floor(left / HOUR), "hour")}`;
  return `Ends in ${plural(Math.max(1, Math.ceil(left / 60_000)), "minute")}`;
}

export interface ShownPrice {
  readonly price: number;
  /** The struck regular price, shown only during an active sale. */
  readonly was: number | null;
  readonly ends: number | null;
}

export function itemPrice(
  item: Pick<StoreItem, "sparks"> & Partial<Pick<StoreItem, "listSparks" | "saleEndsAt">>,
  now: number,
): ShownPrice {
  const regular = item.listSparks ?? null;
  if (regular === null || regular <= item.sparks) return { price: item.sparks, was: null, ends: null };
  const ends = activeEnd(item.saleEndsAt, now);
  return ends === null ? { price: regular, was: null, ends: null } : { price: item.sparks, was: regular, ends };
}

export interface BundleOffer {
  readonly state: "owned" | "buyable";
  readonly price: number;
  readonly was: number | null;
  /** Shown only when at least 1. */
  readonly save: number;
  readonly ends: number | null;
  readonly of: number;
  readonly owned: number;
}

/** The personal price applies only to the bundle's own version. */
export function personalFor(bundle: StoreBundle, personal: BundlePrice | null | undefined): BundlePrice | null {
  return personal && personal.version === bundle.version ? personal : null;
}

export function bundleOffer(bundle: StoreBundle, personal: BundlePrice | null | undefined, now: number): BundleOffer {
  const mine = personalFor(bundle, personal);
  const ownedIds = new Set(mine?.ownedItemIds ?? []);
  const of = bundle.contents.length;
  const owned = bundle.contents.filter((line) => ownedIds.has(line.itemId)).length;
  const price = mine?.priceSparks ?? bundle.sparks;
  const regular = mine?.itemsSparks ?? bundle.listSparks ?? 0;
  const save = mine?.savePercent ?? savePercent(regular, price);
  const sale = activeEnd(bundle.saleEndsAt, now);
  const until = activeEnd(bundle.availableUntil, now);
  const ends = sale === null ? until : until === null ? sale : Math.min(sale, until);
  const state = mine && !mine.purchasable ? "owned" : "buyable";
  return { state, price, was: regular > price ? regular : null, save, ends, of, owned };
}

export const saveChip = (percent: number) => `Save ${percent}%`;

export function ownedLine(owned: number, of: number): string | null {
  return owned > 0 ? `You own ${owned} of ${of}` : null;
}

export function itemsCount(count: number): string {
  return `${count} ${count === 1 ? "item" : "items"}`;
}

/** What the hidden price text of the sparks price block says. */
export function priceBlockLabel(amount: number, was: number, save: number): string {
  const chip = save >= 1 ? `${saveChip(save)}. ` : "";
  return `${chip}Was ${sparksText(was, true)}, now ${sparksText(amount, true)}.`;
}
