// The store view: one component for the home page and the games index, and the game chosen from either.
// The shell's route decides which; a new page, tag, query, platform or filter starts a fresh view.

import type { Game } from "../../native/store-records";
import "./store.css";
import { useEntryState } from "../../shell/page-scope";
import type { Route, RouteParams } from "../../shell/route";
import type { ViewProps } from "../../kit/view-types";
import { useViewParts } from "../../kit/view-parts";
import { uniqueById } from "../../kit/game-rules";
import { GamesIndex, routeFilters } from "./games/GamesIndex";
import type { IndexFilters } from "./games/listing";
import { HomeView } from "./home/HomeView";
import { useStoreState, type StoreViewName } from "./use-store-state";

/** The list entry this view shows for `route`: the same page and filters, without a game. */
const listEntry = (route: Route): RouteParams => ({
  tag: route.tag,
  query: route.query,
  platform: route.platform,
  filter: route.filter,
});

/** The index's search, sort and filters, kept for its page-stack entry: Back onto it brings them back. */
const INDEX_FILTERS = "games-index-filters";

function StoreView({ route, view }: { route: Route; view: StoreViewName }) {
  const store = useStoreState(view);
  const { shell } = store.services;
  const [filters, setFilters] = useEntryState<IndexFilters>(INDEX_FILTERS, () => routeFilters(route));
  const GamePage = useViewParts().game.Page;
  if (route.game !== null) {
    const { page } = store.frontPage;
    const known: Game[] = [
      ...store.catalogue.items,
      ...(page?.rows.flatMap((row) => row.items) ?? []),
      ...store.shelves.deals,
      ...store.shelves.underTen,
    ];
    // Closing returns to the list entry the game was opened from, else opens that list anew.
    const previous = shell.previousRoute;
    const fromList =
      previous !== null &&
      previous.page === route.page &&
      previous.game === null &&
      storeKey(previous) === storeKey(route);
    const close = () => (fromList ? shell.back() : shell.navigate(route.page, listEntry(route)));
    // A tag on a game opened from the index filters that index (the entry it goes back to, or a new
    // one); from home it opens the index.
    const chooseTag = (tag: string) => {
      if (view === "home" || !fromList || shell.previousKey === null) {
        return shell.navigate("discover", { ...(view === "home" ? {} : listEntry(route)), tag });
      }
      const list = shell.previousRoute ?? route;
      shell.pageScope.update(
        shell.previousKey,
        INDEX_FILTERS,
        () => routeFilters(list),
        (now: IndexFilters) => ({
          ...now,
          tag,
        }),
      );
      shell.back();
    };
    const catalogue = {
      items: uniqueById(known, (game) => game.id),
      loading: store.catalogue.loading,
      failed: store.catalogue.error !== null,
    };
    return <GamePage route={route} catalogue={catalogue} onClose={close} onTag={chooseTag} />;
  }
  return view === "home" ? (
    <HomeView store={store} />
  ) : (
    <GamesIndex store={store} route={route} filters={filters} setFilters={setFilters} />
  );
}

const storeKey = (route: Route) => [route.page, route.tag, route.query, route.platform, route.filter].join("\0");

export function HomePage({ route }: ViewProps) {
  return <StoreView key={storeKey(route)} route={route} view="home" />;
}

export function GamesPage({ route }: ViewProps) {
  return <StoreView key={storeKey(route)} route={route} view="games" />;
}
