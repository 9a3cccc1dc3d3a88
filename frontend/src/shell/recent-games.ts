// Recently viewed games: newest first, one entry per game, at most 12. Every change tells the page's
// readers through the window event "orlume-desktop-recent".

import { useEffect, useState } from "preact/hooks";
import { readStored, removeStored, writeStored } from "./storage";

export const RECENT_KEY = "orlume-desktop-recent-v1";
export const RECENT_EVENT = "orlume-desktop-recent";
export const RECENT_LIMIT = 12;

export interface RecentGame {
  readonly gameId: string;
  readonly title: string;
  /** Milliseconds since the epoch. */
  readonly at: number;
}

/** The list with `game` first, its older entry dropped, cut to the limit. */
export function withRecent(list: readonly RecentGame[], game: RecentGame): RecentGame[] {
  return [game, ...list.filter((entry) => entry.gameId !== game.gameId)].slice(0, RECENT_LIMIT);
}

function parseRecent(text: string | null): readonly RecentGame[] {
  if (text === null) return [];
  try {
    const value = JSON.parse(text) as unknown;
    return Array.isArray(value) ? (value as RecentGame[]) : [];
  } catch {
    return [];
  }
}

let lastText: string | null = null;
let lastList: readonly RecentGame[] = [];

/** The stored list; the last parse is reused while the stored text is unchanged. */
export function readRecentGames(): readonly RecentGame[] {
  const text = readStored("local", RECENT_KEY);
  if (text !== lastText) {
    lastText = text;
    lastList = parseRecent(text);
  }
  return lastList;
}

function changed(): void {
  window.dispatchEvent(new Event(RECENT_EVENT));
}

export function addRecentGame(gameId: string, title: string, now: number = Date.now()): void {
  writeStored("local", RECENT_KEY, JSON.stringify(withRecent(readRecentGames(), { gameId, title, at: now })));
  changed();
}

export function clearRecentGames(): void {
  removeStored("local", RECENT_KEY);
  changed();
}

/** The recently viewed games, read again on every change. */
export function useRecentGames(): readonly RecentGame[] {
  const [recent, setRecent] = useState(readRecentGames);
  useEffect(() => {
    const reread = () => setRecent(readRecentGames());
    window.addEventListener(RECENT_EVENT, reread);
    return () => window.removeEventListener(RECENT_EVENT, reread);
  }, []);
  return recent;
}
