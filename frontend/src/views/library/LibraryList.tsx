// The library page when no game is open: the toolbar and filter chips, the page's states, the library
// games as a grid or a list, and the saved, account and recently viewed extras.

import { isConnecting } from "../../session/snapshot";
import { useStore } from "../../state/store";
import { AccountGames, CatalogueCards, RecentlyViewed, useResolvedGames } from "./LibraryExtras";
import { LibraryGameItem } from "./LibraryGameItem";
import { LIBRARY_STATE } from "./library-page-state";
import { collectionNames, matchesSearch, visibleGames, type ViewSettings } from "./library-rules";
import type { LibraryServices } from "../../kit/library-services";
import { LibraryState, RATE_LIMITED } from "./LibraryState";
import { LibraryToolbar } from "./LibraryToolbar";
import { PrivateTests } from "./PrivateTests";
import type { SavedGamesView } from "./use-saved-games";

export const MANAGEMENT_PROBLEM_TEXT = "Library action needs attention. Please retry.";

interface Props {
  services: LibraryServices;
  saved: SavedGamesView;
}

function Skeleton() {
  return (
    <div class="library-skeleton" aria-busy="true">
      <span class="visually-hidden" role="status">
        Connecting to Orlume Games on this computer.
      </span>
      {Array.from({ length: 4 }, (_, index) => (
        <span class="library-skeleton-card" key={index} aria-hidden="true" />
      ))}
    </div>
  );
}

export function LibraryList({ services, saved }: Props) {
  const { snapshot, shell, player, connected } = services;
  // Above the list, which unmounts while a game is open: the settings last as long as the page.
  const { viewSettings } = LIBRARY_STATE.use();
  const settings = useStore(viewSettings);
  const layout = shell.presentation.view;
  const games = snapshot.games;
  const savedIds = saved.loaded?.ids ?? new Set<string>();
  const savedFilter = settings.filter === "favorites";
  const libraryIds = new Set(games.map((game) => game.id));
  const savedExtraIds = savedFilter ? [...savedIds].filter((id) => !libraryIds.has(id)) : [];
  const savedExtras = useResolvedGames(services, savedExtraIds).filter((game) =>
    matchesSearch(game.title, settings.search),
  );
  const accountIds =
    saved.loaded && settings.filter === "all" ? [...saved.loaded.account].filter((id) => !libraryIds.has(id)) : [];
  const shown = visibleGames(games, settings, savedIds);
  const now = Date.now();
  const list = savedFilter ? "saved" : settings.filter;
  const update = (next: Partial<ViewSettings>) => viewSettings.set({ ...viewSettings.get(), ...next });
  const browse = () => shell.navigate("discover");

  function content() {
    if (isConnecting(snapshot)) return <Skeleton />;
    if (connected && snapshot.account.status === "rate_limited") {
      return <LibraryState {...RATE_LIMITED} />;
    }
    if (connected && player === null) {
      return (
        <LibraryState
          title="Sign in to see your games"
          body="Your games on this computer show here when you sign in."
          action="Sign in"
          onAction={() => shell.requestSignIn()}
        />
      );
    }
    if (savedFilter && shown.length === 0 && savedExtras.length === 0) {
      return (
        <LibraryState
          title="Nothing saved yet"
          body="Tap Save on any game page to keep it here."
          action="Browse games"
          onAction={browse}
        />
      );
    }
    if (games.length === 0 && !savedFilter) {
      return (
        <LibraryState
          title="No games yet"
          body="Games you install appear here."
          action="Browse games"
          onAction={browse}
        />
      );
    }
    if (shown.length === 0 && savedExtras.length === 0) {
      return (
        <LibraryState
          title="No games match that search"
          body="Try another name, or clear the search."
          action="See all games"
          onAction={() => update({ search: "", filter: "all" })}
        />
      );
    }
    return (
      <>
        {shown.length > 0 ? (
          <ul class={layout === "list" ? "library-list" : "library-grid"} aria-label="Your games">
            {shown.map((game, position) => (
              <LibraryGameItem
                key={game.id}
                services={services}
                saved={saved}
                game={game}
                layout={layout}
                list={list}
                position={position}
                now={now}
              />
            ))}
          </ul>
        ) : null}
        {savedFilter && savedExtras.length > 0 ? (
          <CatalogueCards services={services} games={savedExtras} list="saved" />
        ) : null}
      </>
    );
  }

  const savedOutside = [...savedIds].some((id) => !libraryIds.has(id));
  const hasToolbar = games.length > 0 || savedOutside || accountIds.length > 0;
  return (
    <div class="library-page">
      <header class="library-header">
        <h1 class="page-title">Library</h1>
        <p class="lead">Your games on this computer.</p>
      </header>
      <PrivateTests services={services} />
      {hasToolbar ? (
        <LibraryToolbar
          services={services}
          settings={settings}
          collections={collectionNames(games)}
          showSaved={player !== null && connected}
          onChange={update}
        />
      ) : null}
      {snapshot.library?.managementProblem ? (
        <p class="notice notice-error" role="alert">
          {MANAGEMENT_PROBLEM_TEXT}
        </p>
      ) : null}
      {content()}
      {player !== null && settings.filter === "all" && saved.loaded ? (
        <AccountGames services={services} ids={accountIds} search={settings.search} />
      ) : null}
      <RecentlyViewed services={services} />
    </div>
  );
}
