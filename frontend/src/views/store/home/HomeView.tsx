// The home page: the store front's sections in their fixed order, laid out from the front page or,
// without one, from the catalogue.

import { useMemo } from "preact/hooks";
import { useRecentGames } from "../../../shell/recent-games";
import type { RouteParams } from "../../../shell/route";
import { useViewParts } from "../../../kit/view-parts";
import { useImpressions } from "../kit/impressions";
import { CatalogueAlert, GamesSkeleton, LinkButton, StoreState } from "../../../kit/StoreStates";
import { DiscoveryBand } from "../queue/DiscoveryBand";
import { JamBand } from "../upcoming/JamBand";
import type { useStoreState } from "../use-store-state";
import { CategoryTiles, PlatformTiles, UnderTen } from "./BrowseSections";
import { DiscoveryHero } from "./DiscoveryHero";
import { FeaturedCarousel } from "./FeaturedCarousel";
import { GameLists } from "./GameLists";
import { computeHomeLayout, usableFrontPage, type HomeLayout, type Slot } from "./home-layout";
import { homeWiring, type HomeWiring } from "./home-wiring";
import { recentlyViewed } from "./recent";
import { SlotRow } from "./SlotRow";
import { useHeroMods } from "./use-hero-mods";

type StoreState = ReturnType<typeof useStoreState>;

export const QUEUE_SIGN_IN_TITLE = "Sign in to explore your queue";

export function HomeView({ store }: { store: StoreState }) {
  const { services, catalogue, frontPage, shelves, list } = store;
  const { shell, connected, player, recorder } = services;
  const { navigate, hasView } = shell;
  const page = usableFrontPage(frontPage.page, frontPage.failed);
  const layout = useMemo(
    () =>
      computeHomeLayout({
        frontPage: frontPage.page,
        frontPageFailed: frontPage.failed,
        catalogue: catalogue.items,
        discounted: shelves.deals,
        underTen: shelves.underTen,
        platform: services.device.platform,
        now: Date.now(),
      }),
    [frontPage, catalogue.items, shelves, services.device.platform],
  );
  const watch = useImpressions(recorder, page, player);
  const continueRow = page?.rows.find((row) => row.kind === "continue_playing")?.key ?? null;
  const onMod = hasView("mods") ? (slug: string) => navigate("mods", slug ? { game: slug } : {}) : undefined;
  const heroMods = useHeroMods(onMod);
  const wiring = homeWiring(services, watch, continueRow, (game) => navigate("home", { game }), onMod);
  const onBrowse = (params: RouteParams = {}) => navigate("discover", params);
  const onLibrary = hasView("library") ? () => navigate("library") : undefined;
  const onDiscover = hasView("queue")
    ? () =>
        player ? navigate("queue") : shell.requestSignIn({ title: QUEUE_SIGN_IN_TITLE, then: () => navigate("queue") })
    : undefined;
  const settled = connected && (frontPage.page !== null || frontPage.failed);
  const libraryLink = onLibrary ? <LinkButton onClick={onLibrary}>Library</LinkButton> : undefined;
  const recent = useRecentGames();
  const { ideas, mods } = useViewParts();
  const modSlots = useMemo(() => mods.cards.map((game): Slot => ({ game, row: null })), [mods.cards]);

  return (
    <div class="store-home">
      {settled && layout.heroes.length > 0 ? (
        <DiscoveryHero heroes={layout.heroes} wiring={wiring} mods={heroMods.mods} />
      ) : null}
      {!page && catalogue.error ? (
        <CatalogueAlert
          title="The games couldn’t load."
          body="Try browsing the catalog again in a moment."
          disabled={catalogue.loading || !connected}
          onRetry={() => list.load(catalogue.nextCursor)}
        />
      ) : null}
      {settled ? (
        <SlotRow
          title="Continue playing"
          list="shelf:continue"
          slots={layout.continuePlaying}
          wiring={wiring}
          action={libraryLink}
        />
      ) : null}
      <StateLine store={store} layout={layout} settled={settled} frontPageAbsent={!page} onBrowse={() => onBrowse()} />
      {settled ? (
        <>
          {!layout.showcase ? <ListsOrGrid layout={layout} wiring={wiring} onBrowse={onBrowse} /> : null}
          {layout.showcase ? (
            <FeaturedCarousel capsule={layout.capsule} badges={layout.badges} wiring={wiring} />
          ) : null}
          <JamBand onJam={(slug) => navigate("upcoming", { game: slug })} />
          <SlotRow
            title="Discounts and events"
            list="shelf:discounted"
            slots={layout.deals}
            wiring={wiring}
            perView={3}
            wide
            action={<LinkButton onClick={() => onBrowse({ filter: "specials" })}>See more</LinkButton>}
          />
          {onDiscover && layout.all.length > 0 ? (
            <DiscoveryBand signedIn={player !== null} onStart={onDiscover} />
          ) : null}
          {layout.tagBlocks.map((block) => (
            <SlotRow
              key={block.key}
              title={block.title}
              list={`row:${block.key}`}
              slots={block.games}
              wiring={wiring}
              action={<LinkButton onClick={() => onBrowse({ tag: block.tag })}>See more</LinkButton>}
            />
          ))}
          {layout.showcase ? <ListsOrGrid layout={layout} wiring={wiring} onBrowse={onBrowse} /> : null}
          {layout.shelves.map((shelf) => (
            <SlotRow
              key={shelf.key}
              title={shelf.title}
              list={`category:${shelf.key}`}
              slots={shelf.games}
              wiring={wiring}
              action={<LinkButton onClick={() => onBrowse({ tag: shelf.tag })}>See all</LinkButton>}
            />
          ))}
          {layout.all.length > 0 && onMod ? (
            <SlotRow
              title="Mods"
              list="mods"
              slots={modSlots}
              wiring={wiring}
              action={<LinkButton onClick={() => onMod("")}>See all</LinkButton>}
            />
          ) : null}
          {layout.all.length > 0 ? (
            <>
              <CategoryTiles categories={layout.categories} onBrowse={onBrowse} />
              <UnderTen games={layout.underTen} wiring={wiring} onBrowse={onBrowse} />
              <PlatformTiles listed={layout.listed} onBrowse={onBrowse} />
            </>
          ) : null}
          {layout.continuePlaying.length === 0 ? (
            <SlotRow
              title="Jump back in"
              list="shelf:recent"
              slots={recentlyViewed(recent, [...catalogue.items, ...shelves.deals, ...shelves.underTen]).map(
                (game): Slot => ({ game, row: null }),
              )}
              wiring={wiring}
              action={libraryLink}
            />
          ) : null}
          {layout.all.length > 0 && hasView("ideas") ? (
            <ideas.IdeasRow
              onIdea={(game) => navigate("ideas", { game })}
              onPostIdea={() => navigate("ideas", { filter: "post" })}
            />
          ) : null}
        </>
      ) : null}
      {heroMods.dialogView}
    </div>
  );
}

function ListsOrGrid({
  layout,
  wiring,
  onBrowse,
}: {
  layout: HomeLayout;
  wiring: HomeWiring;
  onBrowse: (params?: RouteParams) => void;
}) {
  if (layout.tabs.length > 0)
    return <GameLists tabs={layout.tabs} wiring={wiring} onBrowse={(filter) => onBrowse(filter ? { filter } : {})} />;
  if (layout.all.length === 0) return null;
  return (
    <SlotRow
      title="New on Orlume"
      list="shelf:games"
      slots={layout.all}
      wiring={wiring}
      action={<LinkButton onClick={() => onBrowse()}>See all</LinkButton>}
    />
  );
}

interface StateLineProps {
  store: StoreState;
  layout: HomeLayout;
  settled: boolean;
  frontPageAbsent: boolean;
  onBrowse(): void;
}

function StateLine({ store, layout, settled, frontPageAbsent, onBrowse }: StateLineProps) {
  const { catalogue, services } = store;
  const connection = services.snapshot.connection;
  if (connection === "connected" && settled) {
    const quiet = !catalogue.error && !catalogue.loading;
    if (quiet && layout.all.length === 0 && layout.continuePlaying.length === 0) {
      return (
        <StoreState
          title="The next good find is on its way."
          body="Check back for new games from the Orlume community."
        >
          <LinkButton onClick={onBrowse}>Browse the catalog</LinkButton>
        </StoreState>
      );
    }
    if (!frontPageAbsent) return null;
    if (catalogue.loading && catalogue.items.length === 0) return <GamesSkeleton />;
    if (quiet && catalogue.items.length === 0)
      return <StoreState title="No games yet" body="New games appear here as soon as they’re published." />;
    return null;
  }
  if (connection === "connected" || connection === "connecting") return <GamesSkeleton />;
  return <StoreState title="Games can’t load right now" body="Reconnect to Orlume to load the latest catalog." />;
}
