// The games index's listing: which games are listed, the search, platform, tag and price filters and the
// sorts (applied by search-index.ts), and the texts and event context that depend on them.

import type { StoreContext } from "../../../client/store-event-recorder";
import { storeContext } from "../../../client/store-event-recorder";
import type { Game } from "../../../native/store-records";
import { isFree, publishedTime, tagLabel } from "../../../kit/game-rules";
import { fractionDigits, gamesCount, isDiscounted } from "../../../kit/game-texts";

export type Sort = "new" | "name";

export interface IndexFilters {
  readonly search: string;
  readonly sort: Sort;
  readonly platform: string;
  readonly price: string;
  readonly tag: string;
}

export interface FilterChoice {
  readonly id: string;
  readonly label: string;
}

export const PLATFORM_FILTERS: readonly FilterChoice[] = [
  { id: "ios", label: "iPhone and iPad" },
  { id: "macos", label: "Mac" },
  { id: "windows", label: "Windows" },
  { id: "android", label: "Android" },
  { id: "web", label: "Browser" },
];

function under(game: Game, units: number): boolean {
  const price = game.price;
  return price != null && price.baseMinor > 0 && price.finalMinor < units * 10 ** fractionDigits(price.currency);
}

export interface PriceFilter extends FilterChoice {
  matches(game: Game): boolean;
}

export const PRICE_FILTERS: readonly PriceFilter[] = [
  { id: "specials", label: "Specials", matches: (game) => game.price != null && isDiscounted(game.price) },
  { id: "free", label: "Free to play", matches: isFree },
  { id: "upcoming", label: "Upcoming", matches: (game) => game.upcoming === true },
  { id: "under-10", label: "Under $10", matches: (game) => under(game, 10) },
  { id: "under-5", label: "Under $5", matches: (game) => under(game, 5) },
];

export const isSearching = (filters: Pick<IndexFilters, "search">) => filters.search.trim() !== "";

/** What the index lists while no search is set: the released and coming games, then the mod cards. */
export function listedGames(catalogue: readonly Game[], modCards: readonly Game[]): Game[] {
  return [...catalogue.filter((game) => game.inDevelopment !== true), ...modCards];
}

/** What only a search finds besides: the in-development games not already listed, newest first. */
export function searchedOnly(listed: readonly Game[], inDevelopment: readonly Game[]): Game[] {
  const known = new Set(listed.map((game) => game.id));
  return inDevelopment.filter((game) => !known.has(game.id)).sort((a, b) => publishedTime(b) - publishedTime(a));
}

/** "12 games", with " loaded" while more pages exist; "" with no games. */
export function countText(shown: number, morePages: boolean): string {
  return shown === 0 ? "" : `${gamesCount(shown)}${morePages ? " loaded" : ""}`;
}

export interface EmptyTexts {
  readonly title: string;
  readonly body: string;
}

/** Why the filters match nothing. */
export function noMatchTexts(filters: IndexFilters): EmptyTexts {
  const searching = isSearching(filters);
  const price = PRICE_FILTERS.find((filter) => filter.id === filters.price);
  const platform = PLATFORM_FILTERS.find((choice) => choice.id === filters.platform);
  const title = searching
    ? "No games match that search"
    : price
      ? `Nothing in ${price.label.toLowerCase()} right now`
      : platform
        ? `No ${platform.label} games yet`
        : "No games yet";
  return {
    title,
    body: searching ? "Try another name, or clear the search." : "New games appear here as soon as they’re published.",
  };
}

/** Where an open from the index's grid happened. */
export function indexOpenContext(filters: IndexFilters, position: number): StoreContext {
  if (isSearching(filters)) return storeContext("search", null, position);
  if (filters.tag !== "") return storeContext("tag", `tag:${filters.tag}`, position);
  const list =
    filters.price !== ""
      ? `price:${filters.price}`
      : filters.platform !== ""
        ? `platform:${filters.platform}`
        : `sort:${filters.sort}`;
  return storeContext("browse", list, position);
}

export function tagChipLabel(tag: string): { label: string; remove: string } {
  const label = tagLabel(tag);
  return { label, remove: `Remove ${label} filter` };
}
