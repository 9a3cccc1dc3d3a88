// The lists the page derives from the library record: games, the download queue, private versions,
// and the problem texts of an item.

import { acquisitionText } from "../client/texts";
import type {
  Crash,
  ItemStatus,
  LaunchState,
  LibraryItem,
  LibrarySnapshot,
  Space,
  UpdateMode,
} from "../native/records";

export type GameState = "starting" | "running" | "not_installed" | "updating" | "ready" | "installed";

export interface GameEntry {
  id: string;
  title: string;
  studio: "";
  description: "";
  category: "";
  art: "plain";
  artwork: string | null;
  problem?: string;
  programs?: string[];
  installed: boolean;
  size: number;
  lastPlayed: number;
  playSeconds: number;
  favorite: boolean;
  collections: readonly string[];
  updateAvailable: boolean;
  updateMode: UpdateMode;
  updateRequired: boolean;
  progress?: number;
  updateFailed?: true;
  state: GameState;
}

export interface DownloadEntry {
  id: string;
  gameId: string;
  title: string;
  art: "plain";
  artwork: string | null;
  state: ItemStatus;
  received: number;
  total: number;
  bytesPerSecond: number;
  waiting: LibraryItem["waiting"];
  update: boolean;
  updatedAt?: number;
  error?: string;
  space?: Space;
}

export interface PrivateVersionEntry {
  gameId: string;
  releaseId: string;
  title: string;
  version: string;
  installed: boolean;
  state: ItemStatus;
  launch: LaunchState;
  received: number;
  total: number;
  error?: string;
}

const GIB = 1024 ** 3;
const gigabytes = new Intl.NumberFormat("en", { maximumFractionDigits: 1 });

function amount(bytes: number, round: (tenths: number) => number): string {
  const tenths = round((Math.max(0, bytes) / GIB) * 10);
  return `${gigabytes.format(tenths / 10)} GB`;
}

function isInstalled(item: LibraryItem): boolean {
  return item.installed ?? item.status === "complete";
}

export function spaceText(item: LibraryItem, space: Space): { heading: string; detail: string } {
  const verb = isInstalled(item) && item.status !== "complete" ? "update" : "install";
  const needed = amount(space.neededBytes, Math.ceil);
  const available = amount(space.availableBytes, Math.floor);
  return {
    heading: `Not enough space to ${verb} ${item.title}`,
    detail: `It needs ${needed}. ${available} is free on ${space.disk}.`,
  };
}

export function crashText(title: string, crash: Crash): string {
  return `${title} closed unexpectedly${crash.starting ? " while starting" : ""}. Try playing again.`;
}

/** The problem text of an item: not enough space, a crash, else the install-and-launch text. */
export function itemProblemText(item: LibraryItem): string | undefined {
  if (item.problem === "not_enough_space" && item.space) {
    const { heading, detail } = spaceText(item, item.space);
    return `${heading}. ${detail}`;
  }
  if (item.crash) return crashText(item.title, item.crash);
  return item.problem ? acquisitionText(item.problem) : undefined;
}

const ACTIVE: ReadonlySet<ItemStatus> = new Set(["queued", "downloading", "verifying"]);

function gameState(item: LibraryItem, canPlay: boolean): GameState {
  if (item.launch === "starting") return "starting";
  if (item.launch === "running") return "running";
  if (item.installed !== true && item.status !== "complete") return "not_installed";
  if (item.launch === "updating" || ACTIVE.has(item.status)) return "updating";
  return canPlay ? "ready" : "installed";
}

function progressOf(item: LibraryItem): number | undefined {
  const total = item.total ?? 0;
  if ((item.status !== "downloading" && item.status !== "verifying") || total <= 0) return undefined;
  return Math.min(100, Math.floor(((item.received ?? 0) / total) * 100));
}

function gameEntry(item: LibraryItem, library: LibrarySnapshot, canPlay: boolean): GameEntry {
  const installed = isInstalled(item);
  const problem = item.problem || item.crash ? itemProblemText(item) : undefined;
  const progress = progressOf(item);
  const updateRequired =
    item.updateAvailable === true &&
    item.status === "complete" &&
    item.launch !== "updating" &&
    (item.updateMode === "on_play" || library.preferences?.pauseUpdates === true);
  return {
    id: item.gameId,
    title: item.title,
    studio: "",
    description: "",
    category: "",
    art: "plain",
    artwork: item.artwork ?? null,
    ...(problem !== undefined ? { problem } : {}),
    ...(item.problem === "choose_program" && item.programs?.length ? { programs: item.programs } : {}),
    installed,
    size: item.installedSize ?? 0,
    lastPlayed: item.lastPlayed,
    playSeconds: item.playSeconds,
    favorite: item.favorite,
    collections: item.collections,
    updateAvailable: item.updateAvailable,
    updateMode: item.updateMode,
    updateRequired,
    ...(progress !== undefined ? { progress } : {}),
    ...(installed && item.status === "failed" ? { updateFailed: true as const } : {}),
    state: gameState(item, canPlay),
  };
}

function latestUpdate(library: LibrarySnapshot, gameId: string): number {
  let latest = 0;
  for (const update of library.updates ?? []) {
    if (update.gameId === gameId && update.updatedAt > latest) latest = update.updatedAt;
  }
  return latest;
}

function downloadEntry(item: LibraryItem, library: LibrarySnapshot): DownloadEntry {
  const updatedAt = latestUpdate(library, item.gameId);
  const notComplete = item.status !== "complete";
  const error = item.problem && notComplete ? itemProblemText(item) : undefined;
  return {
    id: item.gameId,
    gameId: item.gameId,
    title: item.title,
    art: "plain",
    artwork: item.artwork ?? null,
    state: item.status,
    received: item.received ?? 0,
    total: item.total ?? 0,
    bytesPerSecond: item.bytesPerSecond ?? 0,
    waiting: item.waiting ?? null,
    update: isInstalled(item) && notComplete,
    ...(updatedAt > (item.lastPlayed ?? 0) ? { updatedAt } : {}),
    ...(error !== undefined ? { error } : {}),
    ...(item.problem === "not_enough_space" && notComplete && item.space ? { space: item.space } : {}),
  };
}

function privateVersionEntry(item: LibraryItem): PrivateVersionEntry {
  const error = item.problem ? itemProblemText(item) : undefined;
  return {
    gameId: item.gameId,
    releaseId: item.privateReleaseId as string,
    title: item.title,
    version: item.privateVersionLabel || "Private version",
    installed: isInstalled(item),
    state: item.status,
    launch: item.launch ?? "idle",
    received: item.received ?? 0,
    total: item.total ?? 0,
    ...(error !== undefined ? { error } : {}),
  };
}

export interface LibraryLists {
  games: GameEntry[];
  downloads: DownloadEntry[];
  privateVersions: PrivateVersionEntry[];
}

/** Builds the three lists from the usable library (none: empty lists). */
export function libraryLists(library: LibrarySnapshot | null, canPlay: boolean): LibraryLists {
  if (!library) return { games: [], downloads: [], privateVersions: [] };
  const isPrivate = (item: LibraryItem) => Boolean(item.privateReleaseId);
  const publicItems = library.items.filter((item) => !isPrivate(item));
  return {
    privateVersions: library.items.filter(isPrivate).map(privateVersionEntry),
    games: publicItems
      .filter((item) => isInstalled(item) || item.status === "complete" || item.status === "not_installed")
      .map((item) => gameEntry(item, library, canPlay)),
    downloads: publicItems
      .filter((item) => item.status !== "not_installed")
      .map((item, order) => ({ item, order }))
      .sort((a, b) => (a.item.priority ?? 0) - (b.item.priority ?? 0) || a.order - b.order)
      .map(({ item }) => downloadEntry(item, library)),
  };
}
