// Library statuses for the page tests, in the native writer's form: items with every member the
// writer writes, snapshots of the demo player, and the connected statuses that carry one.

import { readFileSync } from "node:fs";
import { join } from "node:path";
import { statusFixture } from "./harness.mjs";

export const GIB = 1024 ** 3;
export const MIB = 1024 ** 2;

const ITEM = JSON.parse(readFileSync(join(import.meta.dirname, "..", "fixtures", "library", "item.json"), "utf8"));

/** An installed, idle item with its own artwork path; `fields` replace any member. */
export function libraryItem(fields) {
  return { ...ITEM, artwork: `/art/${fields.gameId}.png`, ...fields };
}

export function librarySnapshot(revision, items, extra = {}) {
  return {
    revision,
    playerId: "player-demo",
    target: "macos-arm64",
    items,
    updates: [],
    preferences: {
      notifications: false,
      bytesPerSecond: 0,
      pauseWhilePlaying: true,
      scheduleStart: 0,
      scheduleEnd: 0,
      pauseUpdates: false,
    },
    storage: {
      usedBytes: 3 * GIB,
      availableBytes: 120 * GIB,
      reclaimableBytes: 512 * MIB,
      location: "/home/demo/Games/Orlume",
    },
    checkingUpdates: false,
    movingStorage: false,
    managementProblem: null,
    ...extra,
  };
}

/** The statuses of a connection to the demo player with `library` as its library. */
export function connectedWith(library) {
  return ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => {
    const status = statusFixture(state);
    if (state === "connected") status.library = library;
    return status;
  });
}

/** A push of a newer library. */
export const libraryStatus = (library) => ({ state: "library", library });
