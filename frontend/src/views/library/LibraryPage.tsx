// The library page: the list of library games, or the library game the route opens. The saved games
// are read each time the page is shown.

import "./library.css";
import type { ViewProps } from "../../kit/view-types";
import { LibraryGameView } from "./LibraryGameView";
import { LibraryList } from "./LibraryList";
import { useLibraryServices } from "../../kit/library-services";
import { useSavedGames } from "./use-saved-games";

export function LibraryPage({ route }: ViewProps) {
  const services = useLibraryServices();
  const saved = useSavedGames(services);
  return route.game !== null ? (
    <LibraryGameView key={route.game} services={services} saved={saved} gameId={route.game} />
  ) : (
    <LibraryList services={services} saved={saved} />
  );
}
