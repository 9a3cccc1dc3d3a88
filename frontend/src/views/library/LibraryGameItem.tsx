// One library game in the list: a card (grid) or a row (list), each with its problem notice, the
// action button and the save toggle. Choosing it opens the library game view.

import type { GameEntry } from "../../session/library-lists";
import { PathImage } from "../../kit/ArtSlot";
import { playStatsText } from "../../kit/format";
import { actionDisabled, actionLabel, pressedAction, stateTag } from "./library-rules";
import type { LibraryServices } from "../../kit/library-services";
import { ProblemNotice } from "./ProblemNotice";
import { SaveToggle } from "./SaveToggle";
import type { SavedGamesView } from "./use-saved-games";

interface Props {
  services: LibraryServices;
  saved: SavedGamesView;
  game: GameEntry;
  layout: "grid" | "list";
  /** The store events' list: the filter, "saved" for the saved filter. */
  list: string;
  position: number;
  now: number;
}

function updateText(game: GameEntry): string | null {
  if (game.updateRequired) return "Update required";
  return game.updateAvailable ? "Update available" : null;
}

export function LibraryGameItem({ services, saved, game, layout, list, position, now }: Props) {
  const { shell, context } = services;
  const open = () => {
    services.recordOpen(game.id, list, position);
    shell.navigate("library", { game: game.id });
  };
  const arrive = () => services.recordArrive(game.id, list, position);
  const act = () => {
    arrive();
    const action = pressedAction(game, context.downloads);
    if (action !== null) void services.gameAction(game, action);
  };
  const actions = (
    <div class="library-item-actions">
      <button type="button" class="button button-primary" disabled={actionDisabled(game, context)} onClick={act}>
        {actionLabel(game)}
      </button>
      <SaveToggle services={services} saved={saved} game={game} onBeforePress={arrive} />
    </div>
  );
  const notice = (
    <ProblemNotice
      game={game}
      disabled={!services.available || services.busy}
      onChoose={(program) => void services.chooseProgram(game, program)}
    />
  );

  if (layout === "list") {
    const meta = [saved.isSaved(game.id) ? "★" : null, updateText(game)].filter((part) => part !== null).join(" · ");
    return (
      <li class="library-row">
        <button type="button" class="plain-button library-row-main" aria-label={`View ${game.title}`} onClick={open}>
          <PathImage path={game.artwork} class="library-row-art" />
          <span class="library-row-text">
            <span class="library-item-title">{game.title}</span>
            {meta ? <span class="library-item-meta">{meta}</span> : null}
          </span>
          <span class="library-state-tag">{stateTag(game)}</span>
        </button>
        {notice}
        {actions}
      </li>
    );
  }

  const stats = services.available ? playStatsText(game.playSeconds, game.lastPlayed, now) : null;
  return (
    <li class="library-card">
      <button type="button" class="plain-button library-card-main" aria-label={`View ${game.title}`} onClick={open}>
        <PathImage path={game.artwork} class="library-card-art" />
        <span class="library-item-title">{game.title}</span>
        {stats ? <span class="library-item-meta">{stats}</span> : null}
      </button>
      {notice}
      {actions}
    </li>
  );
}
