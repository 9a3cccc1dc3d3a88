// The library's catalogue cards beside the library games: saved games not in the library, the
// account's other games ("In your account") and the recently viewed games.

import { useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import type { Game } from "../../native/store-records";
import { clearRecentGames, useRecentGames } from "../../shell/recent-games";
import { GameCard } from "../../kit/GameCard";
import { gameCountText, matchesSearch } from "./library-rules";
import type { LibraryServices } from "../../kit/library-services";
import { resolveGames } from "./resolve-games";

/** The catalogue records of `ids`, for the player they were read for; [] until read or on failure. */
export function useResolvedGames(services: LibraryServices, ids: readonly string[]): readonly Game[] {
  const { client, player, connected } = services;
  const key = `${player ?? ""}\n${ids.join("\n")}`;
  const [resolved, setResolved] = useState<{ key: string; games: readonly Game[] }>({ key: "", games: [] });
  const sources = {
    catalog: (cursor: string | null) => client.catalog(cursor),
    gameDetail: (id: string, reader: string) => client.gameDetail(id, reader),
  };
  useLatestRead(
    connected && ids.length > 0 ? () => resolveGames(sources, ids, player) : null,
    { answer: (games) => setResolved({ key, games }) },
    [client, key, connected],
  );
  return resolved.key === key ? resolved.games : [];
}

interface CardsProps {
  services: LibraryServices;
  games: readonly Game[];
  /** The store events' list: "saved", "owned" or "recent". */
  list: string;
}

export function CatalogueCards({ services, games, list }: CardsProps) {
  const open = (game: Game, position: number) => {
    services.recordOpen(game.id, list, position);
    services.shell.navigate("discover", { game: game.id, via: "library" });
  };
  return (
    <ul class="library-extras-grid">
      {games.map((game, position) => (
        <li key={game.id}>
          <GameCard game={game} onOpen={() => open(game, position)} />
        </li>
      ))}
    </ul>
  );
}

export function AccountGames({
  services,
  ids,
  search,
}: {
  services: LibraryServices;
  ids: readonly string[];
  search: string;
}) {
  const games = useResolvedGames(services, ids).filter((game) => matchesSearch(game.title, search));
  if (games.length === 0) return null;
  return (
    <section class="library-section" aria-labelledby="library-account-heading">
      <div class="library-section-head">
        <h2 id="library-account-heading">In your account</h2>
        <span class="library-count">{gameCountText(games.length)}</span>
      </div>
      <p class="library-note">Games you bought or added with your Orlume account.</p>
      <CatalogueCards services={services} games={games} list="owned" />
    </section>
  );
}

export function RecentlyViewed({ services }: { services: LibraryServices }) {
  const recent = useRecentGames();
  const games = useResolvedGames(
    services,
    recent.map((entry) => entry.gameId),
  );
  if (recent.length === 0 || games.length === 0) return null;
  return (
    <section class="library-section" aria-labelledby="library-recent-heading">
      <div class="library-section-head">
        <h2 id="library-recent-heading">Recently viewed</h2>
        <button type="button" class="button button-quiet" onClick={clearRecentGames}>
          Clear
        </button>
      </div>
      {services.player !== null ? <p class="library-note">Recently viewed stays on this computer.</p> : null}
      <CatalogueCards services={services} games={games} list="recent" />
    </section>
  );
}
