// The store view's shared state: the catalogue list, and on the home page the front page and the deal
// shelves. Connection and player changes restart the loads; refresh on focus reads them again.

import { useEffect, useMemo, useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import { cacheKeys } from "../../client/layers";
import type { CatalogPage, FrontPage, Game, Shelf } from "../../native/store-records";
import { useStore } from "../../state/store";
import { createCatalogueList } from "./kit/catalogue-list";
import { artPaths } from "../../kit/game-rules";
import { useRefreshOnFocus } from "../../kit/refresh-on-focus";
import { useStoreServices, type StoreServices } from "../../kit/store-services";

export type StoreViewName = "home" | "games";

export interface FrontPageState {
  readonly key: string;
  readonly page: FrontPage | null;
  readonly failed: boolean;
}

export interface DealShelves {
  readonly deals: readonly Game[];
  readonly underTen: readonly Game[];
}

const released = (page: CatalogPage | undefined) => (page?.items ?? []).filter((game) => game.inDevelopment !== true);

function prefetcher(services: StoreServices) {
  return (games: readonly Game[]) => void services.artwork.prefetch(games.flatMap(artPaths));
}

export function useStoreState(view: StoreViewName) {
  const services = useStoreServices();
  const { client, connected, player, shell } = services;
  const prefetch = prefetcher(services);
  const [reloads, setReloads] = useState(0);

  const list = useMemo(
    () =>
      createCatalogueList({
        read: (cursor) => client.catalog(cursor),
        peek: () => client.cache.peek<CatalogPage>(cacheKeys.catalog()),
        prefetch,
      }),
    [client],
  );
  const catalogue = useStore(list.state);
  useEffect(() => {
    if (connected) list.start();
    else list.clear();
  }, [list, connected]);

  const frontPage = useFrontPage(services, view === "home", reloads, prefetch);
  const shelves = useDealShelves(services, view === "home", prefetch);

  useRefreshOnFocus(client.bridge.host, connected && shell.route.game === null, () => {
    list.refresh();
    setReloads((count) => count + 1);
  });

  return { services, list, catalogue, frontPage, shelves, player };
}

function useFrontPage(
  services: StoreServices,
  active: boolean,
  reloads: number,
  prefetch: (games: readonly Game[]) => void,
) {
  const { client, connected, player, snapshot } = services;
  const key = `${snapshot.connection}:${player ?? ""}:${active ? "home" : "games"}`;
  const cachedFor = () => (connected ? client.cache.peek<FrontPage>(cacheKeys.frontPage(player)) : undefined);
  const [state, setState] = useState<FrontPageState>(() => ({
    key,
    page: active ? (cachedFor() ?? null) : null,
    failed: false,
  }));
  // A new key starts from the page cached for it, if any, until its own load answers.
  const current = state.key === key ? state : { key, page: active ? (cachedFor() ?? null) : null, failed: false };

  useLatestRead(
    active && connected ? () => client.frontPage(player) : null,
    {
      answer: (page) => {
        prefetch(page.rows.flatMap((row) => row.items));
        setState({ key, page, failed: false });
      },
      failed: () => setState((now) => (now.key === key && now.page ? now : { key, page: null, failed: true })),
    },
    [client, key, active, connected, reloads],
  );

  return current;
}

function useDealShelves(
  services: StoreServices,
  active: boolean,
  prefetch: (games: readonly Game[]) => void,
): DealShelves {
  const { client, connected } = services;
  const peek = (shelf: Shelf) => released(client.cache.peek<CatalogPage>(cacheKeys.catalog(null, shelf)));
  const [shelves, setShelves] = useState<DealShelves>(() => ({
    deals: peek("discounted"),
    underTen: peek("under_ten"),
  }));
  // Each shelf is read on its own, and shows as soon as its page comes.
  const useShelf = (shelf: Shelf, member: keyof DealShelves) =>
    useLatestRead(
      active && connected ? () => client.catalog(null, shelf) : null,
      {
        answer: (page) => {
          const games = released(page);
          prefetch(games);
          setShelves((now) => ({ ...now, [member]: games }));
        },
      },
      [client, active, connected],
    );
  useShelf("discounted", "deals");
  useShelf("under_ten", "underTen");
  return connected ? shelves : { deals: [], underTen: [] };
}
