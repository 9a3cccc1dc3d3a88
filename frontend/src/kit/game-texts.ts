// The texts a game card, list row or game page shows about a game: release date, price, availability
// and counts. Locale-dependent texts take the locale (the player's by default).

import type { Game, Price } from "../native/store-records";
import { isFree, type DevicePlatform } from "./game-rules";

type Locale = string | undefined;

const QUARTER = /^(\d{4})-Q([1-4])$/;
const YEAR = /^\d{4}$/;
const YEAR_MONTH = /^(\d{4})-(\d{2})$/;
const DAY = /^\d{4}-\d{2}-\d{2}$/;

/** A release date as the store shows it; "" for an empty or unreadable value. */
export function releaseDateText(
  value: string | null | undefined,
  options: { short?: boolean; locale?: Locale } = {},
): string {
  const text = (value ?? "").trim();
  if (text === "") return "";
  const quarter = QUARTER.exec(text);
  if (quarter) return `Q${quarter[2]} ${quarter[1]}`;
  if (YEAR.test(text)) return text;
  const yearMonth = YEAR_MONTH.exec(text);
  if (yearMonth) {
    const date = new Date(Date.UTC(Number(yearMonth[1]), Number(yearMonth[2]) - 1, 1));
    if (Number.isNaN(date.getTime()) || Number(yearMonth[2]) < 1 || Number(yearMonth[2]) > 12) return "";
    return new Intl.DateTimeFormat(options.locale, { month: "short", year: "numeric", timeZone: "UTC" }).format(date);
  }
  const day = DAY.test(text);
  const time = Date.parse(day ? `${text}T00:00:00Z` : text);
  if (!Number.isFinite(time)) return "";
  const parts: Intl.DateTimeFormatOptions = {
    month: "short",
    day: "numeric",
    ...(options.short ? {} : { year: "numeric" }),
  };
  return new Intl.DateTimeFormat(options.locale, { ...parts, ...(day ? { timeZone: "UTC" } : {}) }).format(
    new Date(time),
  );
}

// Making a currency format is far dearer than using one (a list of cards formats hundreds of prices),
// so each locale and currency's format is made once. Null when the currency is not one Intl knows.
const currencyFormats = new Map<string, Intl.NumberFormat | null>();

function currencyFormat(locale: Locale, currency: string): Intl.NumberFormat | null {
  const key = `${locale ?? ""}\u0000${currency}`;
  let format = currencyFormats.get(key);
  if (format === undefined) {
    try {
      format = new Intl.NumberFormat(locale, { style: "currency", currency });
    } catch {
      format = null;
    }
    currencyFormats.set(key, format);
  }
  return format;
}

// Reading a format's options makes a fresh object each time, and the price filters ask for every game.
const currencyDigits = new Map<string, number>();

/** Digits after the decimal point of `currency`; 2 when the currency gives none. */
export function fractionDigits(currency: string): number {
  let digits = currencyDigits.get(currency);
  if (digits === undefined) {
    digits = currencyFormat("en-US", currency)?.resolvedOptions().maximumFractionDigits ?? 2;
    currencyDigits.set(currency, digits);
  }
  return digits;
}

export function moneyText(minor: number, currency: string, locale?: Locale): string {
  const amount = minor / 10 ** fractionDigits(currency);
  return currencyFormat(locale, currency)?.format(amount) ?? `${amount.toFixed(2)} ${currency}`;
}

/** The final price's money text, else "Free" for a free game, else "Paid game". */
export function gamePriceText(game: Game): string {
  if (game.price) return moneyText(game.price.finalMinor, game.price.currency);
  return game.accessModel === "free" ? "Free" : "Paid game";
}

export interface PriceBlockText {
  /** "-25%" when the game is on sale. */
  readonly discount: string | null;
  readonly amount: string;
}

const FREE_PRICE: Pick<Price, "currency" | "baseMinor" | "finalMinor" | "discountPercent"> = {
  currency: "USD",
  baseMinor: 0,
  finalMinor: 0,
  discountPercent: 0,
};

export function isDiscounted(price: Pick<Price, "baseMinor" | "finalMinor" | "discountPercent">): boolean {
  return price.baseMinor > 0 && price.discountPercent > 0 && price.finalMinor < price.baseMinor;
}

/** The price block of a game; null for a game with no price that is not free. */
export function priceBlockText(game: Game, locale?: Locale): PriceBlockText | null {
  const price = game.price ?? (isFree(game) ? FREE_PRICE : null);
  if (!price) return null;
  return {
    discount: isDiscounted(price) ? `-${price.discountPercent}%` : null,
    amount: price.baseMinor === 0 ? "Free to play" : moneyText(price.finalMinor, price.currency, locale),
  };
}

export interface DeviceAbilities {
  readonly platform: DevicePlatform;
  readonly intelMac: boolean;
  /** Whether web games can be played here; the game page passes the detail's own answer. */
  readonly webGames: boolean;
}

export const INTEL_MAC_TEXT = "Games aren’t available on Intel Macs yet.";
export const NOT_ON_DEVICE_TEXT = "Not available on this device.";

/** Why the game cannot be played here; "" when it can, or when nothing tells. */
export function availabilityText(
  game: Game,
  device: DeviceAbilities,
  webPlayable = game.platforms.includes("web"),
): string {
  if (game.upcoming === true || game.platforms.length === 0) return "";
  if (device.platform && game.platforms.includes(device.platform)) return "";
  if (device.webGames && webPlayable) return "";
  if (!device.platform && !device.intelMac) return "";
  return device.intelMac && game.platforms.includes("macos") ? INTEL_MAC_TEXT : NOT_ON_DEVICE_TEXT;
}

/** "1 game", "3 games". */
export function gamesCount(count: number): string {
  return count === 1 ? "1 game" : `${count} games`;
}
