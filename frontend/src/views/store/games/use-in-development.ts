// The in-development games the index searches along with the catalogue: the whole shelf, read once a
// search starts while connected; a failure leaves it empty.

import { useEffect, useState } from "preact/hooks";
import type { Game } from "../../../native/store-records";
import { walkCatalog } from "../../../kit/catalogue-walk";
import { artPaths } from "../../../kit/game-rules";
import type { StoreServices } from "../../../kit/store-services";

const NONE: readonly Game[] = [];

export function useInDevelopment(services: StoreServices, searching: boolean): readonly Game[] {
  const { client, connected } = services;
  const [games, setGames] = useState<readonly Game[]>(NONE);
  const wanted = searching && connected;
  useEffect(() => {
    if (!wanted) return;
    let live = true;
    walkCatalog((cursor, shelf) => client.catalog(cursor, shelf), "in_development").then(
      (read) => {
        if (!live) return;
        void services.artwork.prefetch(read.flatMap(artPaths));
        setGames(read);
      },
      () => live && setGames(NONE),
    );
    return () => {
      live = false;
    };
  }, [client, wanted]);
  // The same empty list each time, so the index is not made anew on every render.
  return connected ? games : NONE;
}
