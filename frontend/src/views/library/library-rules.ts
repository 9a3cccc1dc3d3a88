// What the library shows for its games and what pressing their buttons does: filtering and sorting,
// the action and primary button labels, when they are disabled, the state tag and the collections text.

import type { DownloadEntry, GameEntry } from "../../session/library-lists";
import { updatingLabel } from "../../kit/format";
import type { ActionContext } from "../../kit/library-services";

export type LibraryFilter = "all" | "installed" | "ready" | "favorites" | `collection:${string}`;
export type LibrarySort = "recent" | "name" | "playtime";

export interface ViewSettings {
  readonly search: string;
  readonly filter: LibraryFilter;
  readonly sort: LibrarySort;
}

export const DEFAULT_VIEW_SETTINGS: ViewSettings = Object.freeze({ search: "", filter: "all", sort: "recent" });

export const COLLECTION_PREFIX = "collection:";

function matchesFilter(game: GameEntry, filter: LibraryFilter, saved: ReadonlySet<string>): boolean {
  if (filter === "installed") return game.installed;
  if (filter === "ready") return game.state === "ready";
  if (filter === "favorites") return saved.has(game.id);
  if (filter.startsWith(COLLECTION_PREFIX)) return game.collections.includes(filter.slice(COLLECTION_PREFIX.length));
  return true;
}

export function matchesSearch(title: string, search: string): boolean {
  return title.toLowerCase().includes(search.trim().toLowerCase());
}

const byTitle = (a: GameEntry, b: GameEntry) => a.title.localeCompare(b.title);

const SORTS: Readonly<Record<LibrarySort, (a: GameEntry, b: GameEntry) => number>> = {
  name: byTitle,
  playtime: (a, b) => b.playSeconds - a.playSeconds,
  recent: (a, b) => b.lastPlayed - a.lastPlayed || byTitle(a, b),
};

export function visibleGames(
  games: readonly GameEntry[],
  settings: ViewSettings,
  saved: ReadonlySet<string>,
): GameEntry[] {
  return games
    .filter((game) => matchesSearch(game.title, settings.search) && matchesFilter(game, settings.filter, saved))
    .sort(SORTS[settings.sort]);
}

/** Every collection name of the library games, sorted. */
export function collectionNames(games: readonly GameEntry[]): string[] {
  return [...new Set(games.flatMap((game) => game.collections))].sort((a, b) => a.localeCompare(b));
}

/** The collections text split at commas, trimmed, empty parts dropped. */
export function parseCollections(text: string): string[] {
  return text
    .split(",")
    .map((part) => part.trim())
    .filter((part) => part.length > 0);
}

export function sameList(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((value, index) => value === b[index]);
}

export function stateTag(game: GameEntry): string {
  if (game.state === "ready" || game.state === "installed") return "Installed";
  if (game.state === "updating") return "Updating";
  if (game.state === "running") return "Playing now";
  return "In your library";
}

const launching = (game: GameEntry) => game.state === "starting" || game.state === "running";

interface ButtonWords {
  readonly installed: string | null;
  readonly stop: string;
  readonly play: string;
  readonly install: string;
}

const CARD_WORDS: ButtonWords = { installed: null, stop: "Stop", play: "Play", install: "Install" };
const PRIMARY_WORDS: ButtonWords = {
  installed: "Installed",
  stop: "Stop game",
  play: "Play now",
  install: "Install game",
};

function buttonLabel(game: GameEntry, words: ButtonWords): string {
  if (game.state === "installed" && words.installed !== null) return words.installed;
  if (game.state === "updating") return updatingLabel(game.progress);
  if (game.state === "starting") return "Cancel launch";
  if (game.state === "running") return words.stop;
  if (game.updateFailed) return "Retry";
  if (game.updateRequired) return "Update and play";
  return game.installed ? words.play : words.install;
}

/** The card's action button. */
export const actionLabel = (game: GameEntry): string => buttonLabel(game, CARD_WORDS);

/** The primary button of the library game view. */
export const primaryLabel = (game: GameEntry): string => buttonLabel(game, PRIMARY_WORDS);

/** The play button of a complete download: what runs, else what pressing it does. */
export function downloadPlayLabel(game: GameEntry, running: "play" | "stop" | null): string {
  if (running === "stop") return "Stopping…";
  if (running === "play") return "Starting…";
  if (game.state === "starting") return "Cancel launch";
  if (game.state === "running") return "Stop game";
  return game.updateRequired ? "Update and play" : "Play";
}

export function hasUnfinishedDownload(game: GameEntry, downloads: readonly DownloadEntry[]): boolean {
  return downloads.some((download) => download.gameId === game.id && download.state !== "complete");
}

export function actionDisabled(game: GameEntry, context: ActionContext): boolean {
  return (
    !context.available ||
    !context.gamesInBuild ||
    (game.installed && !context.canLaunch) ||
    context.busy ||
    (hasUnfinishedDownload(game, context.downloads) && !launching(game)) ||
    game.state === "updating"
  );
}

export type PressedAction = "stop" | "play" | "install" | null;

/** What pressing the action button asks; nothing while a download of the game is unfinished. */
export function pressedAction(game: GameEntry, downloads: readonly DownloadEntry[]): PressedAction {
  if (launching(game)) return "stop";
  if (hasUnfinishedDownload(game, downloads)) return null;
  return game.installed ? "play" : "install";
}

/** The note beside the game view's primary button. */
export function installNote(game: GameEntry, sizeText: string | null): string {
  if (game.updateRequired) return "Update required · Play updates the game first";
  if (game.installed) return sizeText ? `Installed on this computer · ${sizeText}` : "Installed on this computer";
  return sizeText ? `Needs ${sizeText} on this computer` : "Not installed on this computer";
}

export function gameCountText(count: number): string {
  return count === 1 ? "1 game" : `${count} games`;
}
