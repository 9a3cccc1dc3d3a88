// The save toggle of a library game: "Save" or "Saved", shown while a player is signed in and
// connected, run through the page's action runner.

import type { LibraryServices } from "../../kit/library-services";
import type { SavedGamesView } from "./use-saved-games";

interface Props {
  services: LibraryServices;
  saved: SavedGamesView;
  game: { id: string; title: string };
  /** Recorded before the change, so the save event carries where it came from. */
  onBeforePress?(): void;
  /** Named "Save"/"Saved" with the title (lists) or alone (the game view). */
  withTitle?: boolean;
}

export function SaveToggle({ services, saved, game, onBeforePress, withTitle = true }: Props) {
  const { player, connected, available, busy, shell } = services;
  if (player === null || !connected) return null;
  const isSaved = saved.isSaved(game.id);
  const label = isSaved ? "Saved" : "Save";
  const press = () => {
    onBeforePress?.();
    void shell.runAction(game.id, () => saved.store.toggle(player, game.id));
  };
  return (
    <button
      type="button"
      class="button save-toggle"
      aria-pressed={isSaved}
      aria-label={withTitle ? `${label} ${game.title}` : label}
      disabled={!available || busy || saved.loaded === null}
      onClick={press}
    >
      {label}
    </button>
  );
}
