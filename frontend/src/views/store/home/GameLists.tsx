// "Game lists": a tab strip over the front page's list rows, specials and free games. The panel lists
// the tab's games as rows beside a preview of the hovered or focused one.

import { useState } from "preact/hooks";
import type { Game } from "../../../native/store-records";
import { ArtSlot, PathImage } from "../../../kit/ArtSlot";
import { PriceBlock } from "../../../kit/PriceBlock";
import { TagChips } from "../kit/TagChips";
import { useStoreServices } from "../../../kit/store-services";
import { availabilityText, releaseDateText } from "../../../kit/game-texts";
import type { GameTab } from "./home-layout";
import type { HomeWiring } from "./home-wiring";

interface Props {
  tabs: readonly GameTab[];
  wiring: HomeWiring;
  onBrowse?: (filter: string) => void;
}

export function GameLists({ tabs, wiring, onBrowse }: Props) {
  const [selected, setSelected] = useState(0);
  const tab = tabs[selected] ?? tabs[0];
  const [previewed, setPreviewed] = useState<Game | null>(null);
  if (!tab) return null;
  const preview =
    previewed && tab.games.some((slot) => slot.game.id === previewed.id) ? previewed : (tab.games[0]?.game ?? null);
  const list = `shelf:${tab.id}`;

  return (
    <section class="store-section game-lists" aria-label="Game lists">
      <div class="store-tab-strip" role="tablist" aria-label="Game lists">
        {tabs.map((candidate, index) => (
          <button
            type="button"
            role="tab"
            key={candidate.id}
            id={`game-list-tab-${candidate.id}`}
            aria-selected={candidate === tab}
            aria-controls="game-list-panel"
            class="nav-link store-tab"
            onClick={() => setSelected(index)}
          >
            {candidate.label}
          </button>
        ))}
      </div>
      <div
        class="store-game-lists-body"
        role="tabpanel"
        id="game-list-panel"
        aria-labelledby={`game-list-tab-${tab.id}`}
      >
        <ol class="store-game-list-rows">
          {tab.games.map((slot, index) => (
            <li key={slot.game.id}>
              <ListRow
                game={slot.game}
                watch={wiring.watch(slot, list)}
                onPreview={() => setPreviewed(slot.game)}
                onOpen={() => wiring.open(list, tab.games, index)}
              />
            </li>
          ))}
        </ol>
        {preview ? <Preview game={preview} /> : null}
      </div>
      {tab.filter !== null && onBrowse ? (
        <button type="button" class="text-link store-see-more" onClick={() => onBrowse(tab.filter ?? "")}>
          See more: {tab.label}
        </button>
      ) : null}
    </section>
  );
}

interface RowProps {
  game: Game;
  watch: ((element: Element | null) => void) | undefined;
  onPreview(): void;
  onOpen(): void;
}

function ListRow({ game, watch, onPreview, onOpen }: RowProps) {
  const { device } = useStoreServices();
  const released = releaseDateText(game.releaseDate ?? game.publishedAt);
  const note = availabilityText(game, device);
  return (
    <button
      type="button"
      class="plain-button store-list-row"
      aria-label={`View ${game.title}`}
      ref={watch}
      onMouseEnter={onPreview}
      onFocus={onPreview}
      onClick={onOpen}
    >
      <ArtSlot game={game} slot="wide" class="store-list-row-art" />
      <span class="store-list-row-text">
        <span class="store-list-row-title">{game.title}</span>
        <TagChips tags={game.tags} limit={4} />
        {released ? <span class="store-list-row-note">Released {released}</span> : null}
        {note ? <span class="store-list-row-note">{note}</span> : null}
      </span>
      <PriceBlock game={game} class="store-list-row-price" />
    </button>
  );
}

function Preview({ game }: { game: Game }) {
  const shots = (game.screenshots ?? []).slice(0, 4);
  return (
    <aside class="store-list-preview" aria-label={`${game.title} preview`}>
      <h3>{game.title}</h3>
      <TagChips tags={game.tags} limit={6} />
      <span class="store-list-preview-shots">
        {shots.length > 0 ? (
          shots.map((path) => <PathImage key={path} path={path} />)
        ) : (
          <ArtSlot game={game} slot="any" />
        )}
      </span>
    </aside>
  );
}
