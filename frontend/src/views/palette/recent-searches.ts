// The player's last palette searches in local storage, newest first, one list per player (and one
// for the signed-out page). A storage fault reads as no searches and drops the write.

import { readStoredJson, writeStored } from "../../shell/storage";

export const RECENT_LIMIT = 5;

export function recentKey(player: string | null): string {
  return `tz-palette-searches:${player ?? "signed-out"}`;
}

/** The stored list: text entries only, at most five; anything but a list reads as empty. */
export function parseRecent(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  return value.filter((entry): entry is string => typeof entry === "string").slice(0, RECENT_LIMIT);
}

/** `query` first, an earlier entry equal to it ignoring case removed, five kept. */
export function withSearch(list: readonly string[], query: string): string[] {
  const folded = query.toLowerCase();
  return [query, ...list.filter((entry) => entry.toLowerCase() !== folded)].slice(0, RECENT_LIMIT);
}

export function readRecent(player: string | null): string[] {
  return parseRecent(readStoredJson("local", recentKey(player)));
}

export function writeRecent(player: string | null, list: readonly string[]): void {
  writeStored("local", recentKey(player), JSON.stringify(list));
}
