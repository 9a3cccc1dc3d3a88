// A library with one game in each state the pages show, at a fixed time, for the screenshots and
// the page tests that look at the whole page.

import { GIB, libraryItem, librarySnapshot, MIB } from "./library-states.mjs";

// The time the screenshots fix (test/page/shots.mjs).
export const DEMO_NOW = Date.parse("2026-10-20T12:00:00Z");
const DAY = 86_400_000;

export function demoLibrary(revision = 1) {
  return librarySnapshot(
    revision,
    [
      libraryItem({
        gameId: "game-lantern",
        title: "Lantern Keeper",
        installedSize: 1.5 * GIB,
        received: 1.5 * GIB,
        total: 1.5 * GIB,
        lastPlayed: DEMO_NOW - DAY,
        playSeconds: 5400,
        favorite: true,
        collections: ["Cozy games"],
        priority: 5,
      }),
      libraryItem({
        gameId: "game-orbit",
        title: "Orbit Drift",
        status: "downloading",
        installed: false,
        received: 860 * MIB,
        total: 2 * GIB,
        bytesPerSecond: 12 * MIB,
        priority: 0,
      }),
      libraryItem({
        gameId: "game-hollow",
        title: "Hollow Bell",
        installedSize: 3.2 * GIB,
        received: 3.2 * GIB,
        total: 3.2 * GIB,
        updateAvailable: true,
        updateMode: "on_play",
        lastPlayed: DEMO_NOW - 3 * DAY,
        playSeconds: 48_000,
        priority: 6,
      }),
      libraryItem({
        gameId: "game-tiles",
        title: "Tide Tiles",
        installedSize: 640 * MIB,
        received: 640 * MIB,
        total: 640 * MIB,
        problem: "choose_program",
        programs: ["Tide Tiles", "Level Editor"],
        lastPlayed: DEMO_NOW - 40 * DAY,
        playSeconds: 40,
        collections: ["Cozy games", "Play next"],
        priority: 7,
      }),
      libraryItem({
        gameId: "game-racer",
        title: "Neon Apex",
        status: "queued",
        installed: false,
        total: 4 * GIB,
        priority: 1,
      }),
      libraryItem({
        gameId: "game-farm",
        title: "Hearth & Harvest",
        status: "failed",
        installed: false,
        problem: "integrity_failed",
        received: 300 * MIB,
        total: 900 * MIB,
        priority: 2,
      }),
      libraryItem({
        gameId: "game-knight",
        title: "Paper Knight",
        status: "paused",
        installed: false,
        received: 120 * MIB,
        total: 1.1 * GIB,
        priority: 3,
      }),
      libraryItem({
        gameId: "game-ember",
        title: "Ember Trail",
        status: "not_installed",
        installed: false,
        priority: 8,
      }),
    ],
    {
      updates: [
        {
          gameId: "game-lantern",
          title: "Lantern Keeper",
          artwork: null,
          updatedAt: DEMO_NOW - 3_600_000,
          trigger: "automatic",
          size: 200 * MIB,
        },
      ],
    },
  );
}

export const DEMO_WORLD = {
  saved: { gameIds: ["game-lantern", "game-signal"], accountGameIds: ["game-colony", "game-duel"] },
  desktop: { openAtLogin: true, notifications: false },
  analytics: { eligible: true, share: true },
};
