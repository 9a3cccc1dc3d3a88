// The in-development games the index searches along with the catalogue: the whole shelf, read as soon as
// the index opens while connected, so the first keystroke of a search finds them at hand instead of
// waiting for the shelf and indexing again when it arrives; a failure leaves it empty.

import { useState } from "preact/hooks";
import { useLatestRead } from "../../../state/action-runner";
import type { Game } from "../../../native/store-records";
import { walkCatalog } from "../../../kit/catalogue-walk";
import { artPaths } from "../../../kit/game-rules";
import type { StoreServices } from "../../../kit/store-services";

const NONE: readonly Game[] = [];

export function useInDevelopment(services: StoreServices): readonly Game[] {
  const { client, connected } = services;
  const [games, setGames] = useState<readonly Game[]>(NONE);
  useLatestRead(
    connected ? () => walkCatalog((cursor, shelf) => client.catalog(cursor, shelf), "in_development") : null,
    {
      answer: (read) => {
        void services.artwork.prefetch(read.flatMap(artPaths));
        setGames(read);
      },
      failed: () => setGames(NONE),
    },
    [client, connected],
  );
  // The same empty list each time, so the index is not made anew on every render.
  return connected ? games : NONE;
}
