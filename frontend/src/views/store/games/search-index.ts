// The games index's listing prepared once per list of games, so a keystroke only filters: each game's
// search text, both sort orders and the chips worth offering are made when the list changes (the
// catalogue grows, the in-development games arrive), never per keystroke, nor when a search starts or
// ends: the games only a search finds are indexed too and left out while no search is set. A search
// that extends an earlier one looks only among that one's matches, and the matches of recent searches
// are kept, so typing a word and taking it back letter by letter walks ever fewer games.

import type { Game } from "../../../native/store-records";
import { publishedTime } from "../../../kit/game-rules";
import {
  PLATFORM_FILTERS,
  PRICE_FILTERS,
  type FilterChoice,
  type IndexFilters,
  type PriceFilter,
  type Sort,
} from "./listing";

/** The games listed with no search set, or with one, and the chips they offer. */
export interface Listing {
  readonly games: readonly Game[];
  /** The platform chips some listed game carries, in their fixed order. */
  readonly platforms: readonly FilterChoice[];
  /** The price chips some listed game matches, in their fixed order. */
  readonly prices: readonly PriceFilter[];
}

export interface SearchIndex {
  listing(searching: boolean): Listing;
  /** The listed games the filters leave, in the filters' order. */
  shown(filters: IndexFilters): Game[];
}

/** How many searches' matches are kept: a word typed and taken back again. */
const KEPT_SEARCHES = 32;

function searchText(game: Game): string {
  return `${game.title} ${game.subtitle} ${game.tags.join(" ")}`.toLowerCase();
}

/** Positions into `listed` in the order `sort` shows them; ties keep the listed order. */
function ordered(listed: readonly Game[], sort: Sort): number[] {
  const positions = listed.map((_, position) => position);
  if (sort === "name") return positions.sort((a, b) => listed[a]!.title.localeCompare(listed[b]!.title));
  const times = listed.map(publishedTime);
  return positions.sort((a, b) => times[b]! - times[a]!);
}

function listingOf(games: readonly Game[]): Listing {
  return {
    games,
    platforms: PLATFORM_FILTERS.filter((choice) => games.some((game) => game.platforms.includes(choice.id))),
    prices: PRICE_FILTERS.filter((filter) => games.some(filter.matches)),
  };
}

/** The index of `browsed`, listed always, then `searchedToo`, listed only while a search is set. */
export function searchIndex(browsed: readonly Game[], searchedToo: readonly Game[] = []): SearchIndex {
  const listed = searchedToo.length === 0 ? browsed : [...browsed, ...searchedToo];
  const browsing = listingOf(browsed);
  const searching = listed === browsed ? browsing : listingOf(listed);
  const texts = listed.map(searchText);
  const orders = new Map<Sort, number[]>();
  // Recent searches, oldest first: the needle and, one flag per listed game, whether it matches.
  const searches = new Map<string, Uint8Array>();

  const order = (sort: Sort) => {
    let positions = orders.get(sort);
    if (!positions) orders.set(sort, (positions = ordered(listed, sort)));
    return positions;
  };

  const matching = (needle: string): Uint8Array => {
    const kept = searches.get(needle);
    if (kept) return kept;
    // Only the matches of a search the needle extends can match it.
    let within: Uint8Array | null = null;
    let longest = -1;
    for (const [earlier, matches] of searches) {
      if (earlier.length > longest && needle.includes(earlier)) [within, longest] = [matches, earlier.length];
    }
    const matches = new Uint8Array(listed.length);
    for (let position = 0; position < listed.length; position += 1) {
      if ((within === null || within[position] === 1) && texts[position]!.includes(needle)) matches[position] = 1;
    }
    if (searches.size >= KEPT_SEARCHES) searches.delete(searches.keys().next().value as string);
    searches.set(needle, matches);
    return matches;
  };

  return {
    listing: (search) => (search ? searching : browsing),
    shown(filters) {
      const needle = filters.search.trim().toLowerCase();
      const matches = needle === "" ? null : matching(needle);
      const price = filters.price === "" ? null : PRICE_FILTERS.find((filter) => filter.id === filters.price);
      if (price === undefined) return [];
      const shown: Game[] = [];
      for (const position of order(filters.sort)) {
        const game = listed[position]!;
        if (matches === null ? position >= browsed.length : matches[position] !== 1) continue;
        if (filters.platform !== "" && !game.platforms.includes(filters.platform)) continue;
        if (filters.tag !== "" && !game.tags.includes(filters.tag)) continue;
        if (price !== null && !price.matches(game)) continue;
        shown.push(game);
      }
      return shown;
    },
  };
}
