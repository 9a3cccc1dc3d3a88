// "More from" the maker and "More like this" (or "More games"): carousels of game cards; opening one
// records where it was found.

import { storeContext } from "../../client/store-event-recorder";
import type { Game } from "../../native/store-records";
import { CarouselRow } from "../../kit/CarouselRow";
import { GameCard } from "../../kit/GameCard";
import type { StoreServices } from "../../kit/store-services";
import type { GameDetail } from "./game-records";
import { moreFromGames, moreLikeThis } from "./related";

interface Props {
  shown: Game;
  detail: GameDetail | null;
  catalogue: readonly Game[];
  services: StoreServices;
  open(game: Game): void;
}

export function RelatedShelves({ shown, detail, catalogue, services, open }: Props) {
  const makerIds = detail?.moreFrom?.games ?? [];
  const maker = detail?.moreFrom ? moreFromGames(catalogue, makerIds) : [];
  const like = moreLikeThis(catalogue, shown, makerIds);
  const shelf = (title: string, list: string, games: readonly Game[]) =>
    games.length === 0 ? null : (
      <CarouselRow title={title}>
        {games.map((game, position) => (
          <GameCard
            key={game.id}
            game={game}
            onOpen={() => {
              services.recorder.open(game.id, storeContext("game_shelf", `${list}:${shown.id}`, position));
              open(game);
            }}
          />
        ))}
      </CarouselRow>
    );
  return (
    <>
      {shelf(like.title, "more-like", like.games)}
      {detail?.moreFrom ? shelf(`More from ${detail.moreFrom.name}`, "more-from", maker) : null}
    </>
  );
}
