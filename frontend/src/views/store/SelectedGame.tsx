// A game chosen from a store list, drawn from the record the list holds: its art, price, availability,
// tags and description (creator text, shown as text). Showing it counts as a view and puts it first in
// the recently viewed games.

import { useEffect } from "preact/hooks";
import type { Game } from "../../native/store-records";
import { addRecentGame } from "../../shell/recent-games";
import { ArtSlot } from "./kit/ArtSlot";
import { stageText } from "./kit/GameCard";
import { PriceBlock } from "./kit/PriceBlock";
import { SaveButton } from "./kit/SaveButton";
import { TagChips } from "./kit/TagChips";
import { useStoreServices } from "./kit/store-services";
import { LinkButton, StoreState } from "./kit/StoreStates";
import { availabilityText, releaseDateText } from "./kit/texts";

interface Props {
  game: Game | null;
  gameId: string;
  /** Reached by a link from outside the store (its events then say "direct"). */
  direct: boolean;
  onClose(): void;
}

export function SelectedGame({ game, gameId, direct, onClose }: Props) {
  const { recorder, device } = useStoreServices();
  useEffect(() => {
    if (!game) return;
    if (direct) recorder.arriveDirectly(game.id);
    recorder.view(game.id);
    addRecentGame(game.id, game.title);
  }, [recorder, game?.id]);

  if (!game) {
    return (
      <StoreState title="This game’s page couldn’t load." body={`Orlume has no store record of “${gameId}” right now.`}>
        <LinkButton onClick={onClose}>All Games</LinkButton>
      </StoreState>
    );
  }
  const stage = stageText(game);
  const note = availabilityText(game, device);
  const released = releaseDateText(game.releaseDate ?? game.publishedAt);
  return (
    <article class="selected-game">
      <nav class="breadcrumb" aria-label="Breadcrumb">
        <LinkButton onClick={onClose}>All Games</LinkButton>
        <span aria-hidden="true">›</span>
        <span>{game.title}</span>
      </nav>
      <div class="selected-game-media">
        <ArtSlot game={game} slot="hero" />
      </div>
      <div class="selected-game-head">
        <div>
          <h1 class="page-title">{game.title}</h1>
          <p class="selected-game-subtitle">{game.subtitle}</p>
          {stage ? <span class="chip chip-stage">{stage}</span> : null}
        </div>
        <div class="selected-game-actions">
          <PriceBlock game={game} />
          <SaveButton game={game} />
        </div>
      </div>
      {note ? <p class="notice">{note}</p> : null}
      <section class="selected-game-about" aria-label="About this game">
        <h2>About this game</h2>
        <p class="creator-text">{game.description}</p>
        <TagChips tags={game.tags} />
        {released ? <p class="selected-game-note">{game.upcoming ? `Coming ${released}` : `Released ${released}`}</p> : null}
      </section>
    </article>
  );
}
