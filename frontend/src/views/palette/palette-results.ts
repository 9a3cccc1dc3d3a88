// The palette's rows for what is typed: recent searches and popular games for an empty field; else
// the best games, categories, pages and actions, the ask row and the search row, in titled groups.

import { categories, type ActionEntry, type Category, type PageEntry, type PaletteGame } from "./palette-entries";
import { normaliseQuery, rank, type Ranked } from "../../kit/text-match";

export type PaletteItem =
  | { readonly kind: "game"; readonly game: PaletteGame; readonly positions: readonly number[] }
  | { readonly kind: "category"; readonly category: Category }
  | { readonly kind: "page"; readonly entry: PageEntry }
  | { readonly kind: "action"; readonly entry: ActionEntry }
  | { readonly kind: "recent"; readonly query: string }
  | { readonly kind: "ask"; readonly query: string }
  | { readonly kind: "search"; readonly query: string };

export type GroupTitle = "Recent searches" | "Popular" | "Games" | "Categories" | "Pages" | "Actions" | null;

export interface PaletteGroup {
  readonly title: GroupTitle;
  readonly items: readonly PaletteItem[];
}

export interface PaletteResults {
  readonly groups: readonly PaletteGroup[];
  /** Every row in group order, as the arrow keys walk them. */
  readonly items: readonly PaletteItem[];
  /** "Popular" drawn as placeholder rows while the game list loads. */
  readonly loadingPopular: boolean;
  /** Only the search and ask rows are left: the palette says nothing matched. */
  readonly nothing: boolean;
}

export interface ResultInputs {
  readonly query: string;
  /** The game list, or null until loaded. */
  readonly games: readonly PaletteGame[] | null;
  /** The game list is on its way (connected and not failed). */
  readonly loading: boolean;
  readonly recent: readonly string[];
  readonly pages: readonly PageEntry[];
  readonly actions: readonly ActionEntry[];
  readonly askOffered: boolean;
}

export const LIMITS = { popular: 5, games: 6, categories: 4, pages: 4, actions: 3 } as const;
const ASK_FIRST_WORDS = 4;

const gameText = (game: PaletteGame) => `${game.subtitle} ${game.tags.join(" ")}`;
const top = <T>(ranked: readonly Ranked<T>[], count: number) => ranked.slice(0, count);

function withItems(groups: readonly PaletteGroup[], loadingPopular = false): PaletteResults {
  const kept = groups.filter((group) => group.items.length > 0);
  const items = kept.flatMap((group) => group.items);
  const nothing = items.length > 0 && items.every((item) => item.kind === "search" || item.kind === "ask");
  return { groups: kept, items, loadingPopular, nothing };
}

function emptyQueryResults(inputs: ResultInputs): PaletteResults {
  const recent: PaletteGroup = {
    title: "Recent searches",
    items: inputs.recent.map((query) => ({ kind: "recent", query })),
  };
  const popularGames = (inputs.games ?? []).slice(0, LIMITS.popular);
  const popular: PaletteGroup = {
    title: "Popular",
    items: popularGames.map((game) => ({ kind: "game", game, positions: [] })),
  };
  return withItems([recent, popular], inputs.games === null && inputs.loading);
}

export function paletteResults(inputs: ResultInputs): PaletteResults {
  const query = inputs.query.trim();
  if (query === "") return emptyQueryResults(inputs);
  const list = inputs.games ?? [];
  const games = top(
    rank(list, query, (game) => game.title, gameText),
    LIMITS.games,
  );
  const tags = top(
    rank(categories(list), query, (category) => category.label),
    LIMITS.categories,
  );
  const pages = top(
    rank(
      inputs.pages,
      query,
      (entry) => entry.label,
      (entry) => entry.keywords,
    ),
    LIMITS.pages,
  );
  const actions = top(
    rank(
      inputs.actions,
      query,
      (entry) => entry.label,
      (entry) => entry.keywords,
    ),
    LIMITS.actions,
  );

  const ask: PaletteItem[] = inputs.askOffered ? [{ kind: "ask", query }] : [];
  const words = normaliseQuery(query).split(" ").length;
  const nothingFound = inputs.games !== null && games.length === 0 && tags.length === 0;
  const askFirst = words >= ASK_FIRST_WORDS || nothingFound;
  return withItems([
    { title: null, items: askFirst ? ask : [] },
    { title: "Games", items: games.map(({ entry, positions }) => ({ kind: "game", game: entry, positions })) },
    { title: "Categories", items: tags.map(({ entry }) => ({ kind: "category", category: entry })) },
    { title: "Pages", items: pages.map(({ entry }) => ({ kind: "page", entry })) },
    { title: "Actions", items: actions.map(({ entry }) => ({ kind: "action", entry })) },
    { title: null, items: [{ kind: "search", query }, ...(askFirst ? [] : ask)] },
  ]);
}

/** What Enter does to the selected row, as the footer says it. */
export function activationText(item: PaletteItem): string {
  switch (item.kind) {
    case "game":
      return "Open game";
    case "category":
      return "Show games";
    case "page":
      return "Go to page";
    case "action":
      return item.entry.verb;
    case "recent":
      return "Search again";
    case "ask":
      return "Ask Orlume";
    case "search":
      return "Search";
  }
}

/** The "search_performed" bucket of the number of rows in the "Games" group. */
export function resultCountBucket(count: number): "0" | "1-5" | "6-20" | "21+" {
  return count <= 0 ? "0" : count <= 5 ? "1-5" : count <= 20 ? "6-20" : "21+";
}

export function gamesShown(results: PaletteResults): number {
  return results.groups.find((group) => group.title === "Games")?.items.length ?? 0;
}
