// The store view: one component for the home page and the games index, and the game chosen from either.
// The shell's route decides which; a new page, tag, query, platform or filter starts a fresh view.

import type { Game } from "../../native/store-records";
import "./store.css";
import type { Route } from "../../shell/route";
import type { ViewProps } from "../../kit/view-types";
import { GamePage } from "../game/GamePage";
import { uniqueById } from "../../kit/game-rules";
import { GamesIndex } from "./games/GamesIndex";
import { HomeView } from "./home/HomeView";
import { useStoreState, type StoreViewName } from "./use-store-state";

function StoreView({ route, view }: { route: Route; view: StoreViewName }) {
  const store = useStoreState(view);
  const { shell } = store.services;
  if (route.game !== null) {
    const { page } = store.frontPage;
    const known: Game[] = [
      ...store.catalogue.items,
      ...(page?.rows.flatMap((row) => row.items) ?? []),
      ...store.shelves.deals,
      ...store.shelves.underTen,
    ];
    const close = () => shell.navigate(route.page, { tag: route.tag, query: route.query, platform: route.platform, filter: route.filter });
    const catalogue = { items: uniqueById(known, (game) => game.id), loading: store.catalogue.loading, failed: store.catalogue.error !== null };
    return <GamePage route={route} catalogue={catalogue} onClose={close} />;
  }
  return view === "home" ? <HomeView store={store} /> : <GamesIndex store={store} route={route} />;
}

const storeKey = (route: Route) => [route.page, route.tag, route.query, route.platform, route.filter].join("\0");

export function HomePage({ route }: ViewProps) {
  return <StoreView key={storeKey(route)} route={route} view="home" />;
}

export function GamesPage({ route }: ViewProps) {
  return <StoreView key={storeKey(route)} route={route} view="games" />;
}
