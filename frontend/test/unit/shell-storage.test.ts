import { afterEach, describe, expect, it, vi } from "vitest";
import {
  DEFAULT_PRESENTATION,
  parsePresentation,
  PRESENTATION_KEY,
  readPresentation,
  writePresentation,
} from "../../src/shell/presentation";
import {
  addRecentGame,
  clearRecentGames,
  readRecentGames,
  RECENT_EVENT,
  RECENT_KEY,
  withRecent,
  type RecentGame,
} from "../../src/shell/recent-games";
import { readStored, writeStored } from "../../src/shell/storage";

class MemoryStorage {
  readonly values = new Map<string, string>();
  getItem(key: string) {
    return this.values.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    this.values.set(key, value);
  }
  removeItem(key: string) {
    this.values.delete(key);
  }
}

const failing = {
  getItem() {
    throw new Error("SecurityError");
  },
  setItem() {
    throw new Error("QuotaExceededError");
  },
  removeItem() {
    throw new Error("SecurityError");
  },
};

function fakeWindow(local: unknown) {
  const events: string[] = [];
  vi.stubGlobal("window", {
    get localStorage() {
      if (local === "throws") throw new Error("storage is off");
      return local;
    },
    sessionStorage: local,
    dispatchEvent: (event: Event) => events.push(event.type),
  });
  return events;
}

afterEach(() => vi.unstubAllGlobals());

describe("presentation preferences", () => {
  it.each([
    [{ theme: "dark", view: "list" }, { theme: "dark", view: "list" }, "both known"],
    [{ theme: "light" }, { theme: "light", view: "grid" }, "a missing view"],
    [{ theme: "blue", view: "grid" }, { theme: "system", view: "grid" }, "an unknown theme"],
    [{ theme: "dark", view: "table" }, { theme: "dark", view: "grid" }, "an unknown view"],
    [null, DEFAULT_PRESENTATION, "null"],
    [["dark"], DEFAULT_PRESENTATION, "an array"],
    ["dark", DEFAULT_PRESENTATION, "a text"],
    [undefined, DEFAULT_PRESENTATION, "nothing stored or unparsable text"],
  ] as Array<[unknown, unknown, string]>)("reads %j as %j (%s)", (stored, expected) => {
    expect(parsePresentation(stored)).toEqual(expected);
  });

  it("reads the defaults when the storage throws or is missing, and reports the failed write", () => {
    for (const local of ["throws", failing, undefined]) {
      fakeWindow(local);
      expect(readPresentation()).toEqual(DEFAULT_PRESENTATION);
      expect(writePresentation({ theme: "dark", view: "list" })).toBe(false);
    }
  });

  it("writes JSON under its key and reads it back", () => {
    const storage = new MemoryStorage();
    fakeWindow(storage);
    expect(writePresentation({ theme: "dark", view: "list" })).toBe(true);
    expect(JSON.parse(storage.values.get(PRESENTATION_KEY) ?? "")).toEqual({ theme: "dark", view: "list" });
    storage.setItem(PRESENTATION_KEY, "{not json");
    expect(readPresentation()).toEqual(DEFAULT_PRESENTATION);
  });

  it("guards every storage access", () => {
    fakeWindow(failing);
    expect(readStored("local", "k")).toBeNull();
    expect(writeStored("session", "k", "v")).toBe(false);
  });
});

describe("recently viewed games", () => {
  const game = (n: number, at = n): RecentGame => ({ gameId: `game_${n}`, title: `Game ${n}`, at });

  it("drops the oldest entry when a 13th game is viewed", () => {
    let list: RecentGame[] = [];
    for (let n = 1; n <= 13; n += 1) list = withRecent(list, game(n));
    expect(list).toHaveLength(12);
    expect(list[0]?.gameId).toBe("game_13");
    expect(list.some((entry) => entry.gameId === "game_1")).toBe(false);
  });

  it("moves a game already in the list to the front", () => {
    const list = withRecent([game(3), game(2), game(1)], game(1, 99));
    expect(list.map((entry) => [entry.gameId, entry.at])).toEqual([
      ["game_1", 99],
      ["game_3", 3],
      ["game_2", 2],
    ]);
  });

  it("stores newest first, tells readers, reuses the parse while the text is unchanged, and clears", () => {
    const storage = new MemoryStorage();
    const events = fakeWindow(storage);
    addRecentGame("game_a", "A", 10);
    addRecentGame("game_b", "B", 20);
    const first = readRecentGames();
    expect(first.map((entry) => entry.gameId)).toEqual(["game_b", "game_a"]);
    expect(readRecentGames()).toBe(first);
    storage.setItem(RECENT_KEY, JSON.stringify({ not: "a list" }));
    expect(readRecentGames()).toEqual([]);
    clearRecentGames();
    expect(storage.values.has(RECENT_KEY)).toBe(false);
    expect(events).toEqual([RECENT_EVENT, RECENT_EVENT, RECENT_EVENT]);
  });

  it("reads empty and drops writes when the storage fails", () => {
    const events = fakeWindow(failing);
    addRecentGame("game_a", "A", 10);
    expect(readRecentGames()).toEqual([]);
    expect(events).toEqual([RECENT_EVENT]);
  });
});
