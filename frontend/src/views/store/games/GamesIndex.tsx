// "All games": the whole catalogue with a search, a sort and tag, platform and price filters. Further
// pages load on demand, and at once while a search is set, so a search walks the whole catalogue.

import { Search, X } from "lucide-preact";
import type { ComponentChildren } from "preact";
import { useEffect, useMemo } from "preact/hooks";
import type { Route } from "../../../shell/route";
import { modSlugOf } from "../../../kit/game-rules";
import { useViewParts } from "../../../kit/view-parts";
import type { Game } from "../../../native/store-records";
import { GameCard } from "../../../kit/GameCard";
import { CatalogueAlert, GamesSkeleton, LinkButton, StoreState } from "../../../kit/StoreStates";
import type { useStoreState } from "../use-store-state";
import {
  countText,
  indexOpenContext,
  isSearching,
  listedGames,
  noMatchTexts,
  searchedOnly,
  tagChipLabel,
  type FilterChoice,
  type IndexFilters,
  type Sort,
} from "./listing";
import { searchIndex } from "./search-index";
import { useGrowingGrid } from "./use-growing-grid";
import { useInDevelopment } from "./use-in-development";

type StoreState = ReturnType<typeof useStoreState>;

const NO_MODS: readonly Game[] = [];

/** The index's filters as a route opens it: the search, platform, price and tag it names, newest first. */
export function routeFilters(route: Route): IndexFilters {
  return { search: route.query, sort: "new", platform: route.platform, price: route.filter, tag: route.tag };
}

interface Props {
  store: StoreState;
  route: Route;
  /** Held by the store view, so a game opened from the index and closed again finds them as they were. */
  filters: IndexFilters;
  setFilters(change: (now: IndexFilters) => IndexFilters): void;
}

export function GamesIndex({ store, route, filters, setFilters }: Props) {
  const { services, catalogue, list } = store;
  const { connected, recorder, shell } = services;
  const change = (next: Partial<IndexFilters>) => setFilters((now) => ({ ...now, ...next }));
  const searching = isSearching(filters);
  const inDevelopment = useInDevelopment(services);
  // Mod cards follow the catalogue once it has games: alone they would hide that it did not load.
  const modCards = useViewParts().mods.cards;
  const mods = shell.hasView("mods") && catalogue.items.length > 0 ? modCards : NO_MODS;
  // Indexed once per list of games, the in-development ones with them; a keystroke only filters.
  const index = useMemo(() => {
    const listed = listedGames(catalogue.items, mods);
    return searchIndex(listed, searchedOnly(listed, inDevelopment));
  }, [catalogue.items, mods, inDevelopment]);
  const listing = index.listing(searching);
  const shown = useMemo(() => index.shown(filters), [index, filters]);
  const grid = useGrowingGrid(shown.length, filters);

  // A search reads the next page as soon as the last one arrived.
  useEffect(() => {
    if (searching && catalogue.nextCursor !== null && !catalogue.loading && catalogue.error === null && connected) {
      list.load(catalogue.nextCursor);
    }
  }, [searching, catalogue.nextCursor, catalogue.loading, catalogue.error, connected]);

  const open = (index: number) => {
    const game = shown[index];
    if (!game) return;
    const slug = modSlugOf(game.id);
    if (slug !== null) return shell.navigate("mods", { game: slug });
    recorder.open(game.id, indexOpenContext(filters, index));
    shell.navigate("discover", {
      tag: route.tag,
      query: route.query,
      platform: route.platform,
      filter: route.filter,
      game: game.id,
      ...(searching ? { via: "search" } : {}),
    });
  };
  const clearAll = () => setFilters((now) => ({ ...now, search: "", platform: "", price: "", tag: "" }));
  const count = countText(shown.length, catalogue.nextCursor !== null);

  return (
    <div class="store-games-index">
      <header class="store-index-header">
        <h1 class="page-title">All games</h1>
        {count ? <p class="store-index-count">{count}</p> : null}
      </header>
      <div class="store-index-toolbar">
        <label class="search-field">
          <Search size={16} aria-hidden="true" />
          <span class="visually-hidden">Search games</span>
          <input
            type="search"
            placeholder="Search games"
            value={filters.search}
            onInput={(event) => change({ search: event.currentTarget.value })}
          />
        </label>
        <label class="store-sort-field">
          <span>Sort by</span>
          <select value={filters.sort} onChange={(event) => change({ sort: event.currentTarget.value as Sort })}>
            <option value="new">Newest</option>
            <option value="name">Name</option>
          </select>
        </label>
      </div>
      <div class="store-index-filters">
        {filters.tag ? <TagChip tag={filters.tag} onRemove={() => change({ tag: "" })} /> : null}
        <ChipRow
          label="Platform"
          all="All platforms"
          choices={listing.platforms}
          chosen={filters.platform}
          onChoose={(platform) => change({ platform })}
        />
        <ChipRow
          label="Price"
          all="Any price"
          choices={listing.prices}
          chosen={filters.price}
          onChoose={(price) => change({ price })}
        />
      </div>
      {catalogue.error ? (
        <CatalogueAlert
          title="Games can’t load right now"
          body="The catalog didn’t respond. Try again in a moment."
          disabled={catalogue.loading || !connected}
          onRetry={() => list.load(catalogue.nextCursor)}
        />
      ) : null}
      <IndexBody
        store={store}
        listedCount={listing.games.length}
        shownCount={shown.length}
        filters={filters}
        onClear={clearAll}
      >
        <div class="store-game-grid store-index-grid">
          {shown.slice(0, grid.drawn).map((game, index) => (
            <GameCard key={game.id} game={game} onOpen={() => open(index)} />
          ))}
        </div>
        {grid.drawn < shown.length ? <div ref={grid.end} class="store-grid-end" aria-hidden="true" /> : null}
      </IndexBody>
      {catalogue.nextCursor !== null && listing.games.length > 0 ? (
        <div class="store-load-more">
          <button
            type="button"
            class="button"
            disabled={catalogue.loading || !connected}
            onClick={() => list.load(catalogue.nextCursor)}
          >
            {catalogue.loading ? "Loading more…" : "Load more games"}
          </button>
        </div>
      ) : null}
    </div>
  );
}

interface BodyProps {
  store: StoreState;
  listedCount: number;
  shownCount: number;
  filters: IndexFilters;
  onClear(): void;
  children: ComponentChildren;
}

function IndexBody({ store, listedCount, shownCount, filters, onClear, children }: BodyProps) {
  const { catalogue, services } = store;
  if (listedCount === 0) {
    if (catalogue.loading) return <GamesSkeleton />;
    return services.connected ? (
      <StoreState title="No games yet" body="New games appear here as soon as they’re published." />
    ) : (
      <StoreState title="Games can’t load right now" body="Reconnect to Orlume to load the latest catalog." />
    );
  }
  if (shownCount === 0) {
    const texts = noMatchTexts(filters);
    return (
      <StoreState title={texts.title} body={texts.body}>
        <LinkButton onClick={onClear}>See all games</LinkButton>
      </StoreState>
    );
  }
  return <>{children}</>;
}

interface ChipRowProps {
  label: string;
  all: string;
  choices: readonly FilterChoice[];
  chosen: string;
  onChoose(id: string): void;
}

/**
 * "All" and each choice some listed game matches. The row is drawn from the first render, "All" alone
 * until games arrive, so the choices join it in place instead of pushing the grid down.
 */
function ChipRow({ label, all, choices, chosen, onChoose }: ChipRowProps) {
  return (
    <div class="chip-row" role="group" aria-label={label}>
      {[{ id: "", label: all }, ...choices].map((choice) => (
        <button
          type="button"
          key={choice.id}
          class="filter-chip"
          aria-pressed={chosen === choice.id}
          onClick={() => onChoose(choice.id)}
        >
          {choice.label}
        </button>
      ))}
    </div>
  );
}

function TagChip({ tag, onRemove }: { tag: string; onRemove(): void }) {
  const { label, remove } = tagChipLabel(tag);
  return (
    <span class="store-tag-filter">
      {label}
      <button type="button" class="icon-button" aria-label={remove} onClick={onRemove}>
        <X size={14} aria-hidden="true" />
      </button>
    </span>
  );
}
