// The upcoming page's game list, read whenever the connection comes up: the in-development shelf and the
// whole catalogue at the same time, each page after page.

import { useState } from "preact/hooks";
import { useLatestRead } from "../../../state/action-runner";
import type { Shelf } from "../../../native/store-records";
import { walkCatalog } from "../../../kit/catalogue-walk";
import { artPaths } from "../../../kit/game-rules";
import type { StoreServices } from "../../../kit/store-services";
import { developmentList, type DevelopmentList, type Listing } from "./development-list";

export function useDevelopmentList(services: StoreServices): DevelopmentList | null {
  const { client, connected, artwork } = services;
  const [list, setList] = useState<DevelopmentList | null>(null);
  const listing = (shelf: Shelf | null): Promise<Listing> =>
    walkCatalog((cursor, wanted) => client.catalog(cursor, wanted), shelf).then(
      (games) => ({ games, failed: false }),
      () => ({ games: [], failed: true }),
    );
  useLatestRead(
    connected ? () => Promise.all([listing("in_development"), listing(null)]) : null,
    {
      answer: ([developing, catalogue]) => {
        const made = developmentList(developing, catalogue);
        void artwork.prefetch(made.games.flatMap(artPaths));
        setList(made);
      },
    },
    [client, connected],
  );
  return list;
}
