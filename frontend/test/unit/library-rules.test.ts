import { describe, expect, it } from "vitest";
import type { GameEntry } from "../../src/session/library-lists";
import { createSavedGames, SIGN_IN_TO_CONTINUE } from "../../src/state/saved-games";
import {
  actionLabel,
  installNote,
  parseCollections,
  pressedAction,
  primaryLabel,
  visibleGames,
} from "../../src/views/library/library-rules";
import { account, connect, connected, item, library, makeClient } from "./support";

async function snapshotOf(items: Parameters<typeof library>[1], extra: Parameters<typeof library>[2] = {}) {
  const { client, native } = makeClient();
  await connect(client, native, [connected(account(1), library(1, items, extra))]);
  return client.session.snapshot;
}
const gamesOf = async (...args: Parameters<typeof snapshotOf>) => (await snapshotOf(...args)).games;

describe("a library game's buttons", () => {
  it.each<[string, Parameters<typeof item>[0], object, string, string]>([
    ["installed and idle", { gameId: "g" }, {}, "Play", "Play now"],
    ["an installed game whose download failed", { gameId: "g", status: "failed" }, {}, "Retry", "Retry"],
    [
      "an update due on play",
      { gameId: "g", updateAvailable: true, updateMode: "on_play" },
      {},
      "Update and play",
      "Update and play",
    ],
    [
      "an automatic update while updates are paused",
      { gameId: "g", updateAvailable: true, updateMode: "automatic" },
      {
        preferences: {
          notifications: false,
          bytesPerSecond: 0,
          pauseWhilePlaying: true,
          scheduleStart: 0,
          scheduleEnd: 0,
          pauseUpdates: true,
        },
      },
      "Update and play",
      "Update and play",
    ],
    [
      "updating with progress",
      { gameId: "g", status: "downloading", received: 1, total: 4 },
      {},
      "Updating… 25%",
      "Updating… 25%",
    ],
    ["starting", { gameId: "g", launch: "starting" }, {}, "Cancel launch", "Cancel launch"],
    ["running", { gameId: "g", launch: "running" }, {}, "Stop", "Stop game"],
    ["not installed", { gameId: "g", installed: false, status: "not_installed" }, {}, "Install", "Install game"],
    ["installed where games cannot be launched", { gameId: "g" }, { target: null }, "Play", "Installed"],
  ])("%s", async (_why, fields, extra, card, primary) => {
    const [game] = await gamesOf([item(fields)], extra);
    expect([actionLabel(game!), primaryLabel(game!)]).toEqual([card, primary]);
  });

  it("asks to stop a running game, nothing while a download is unfinished, else play or install", async () => {
    const { games, downloads } = await snapshotOf([
      item({ gameId: "running", launch: "running" }),
      item({ gameId: "paused", status: "paused" }),
      item({ gameId: "ready" }),
      item({ gameId: "absent", installed: false, status: "not_installed" }),
    ]);
    expect(games.map((game) => pressedAction(game, downloads))).toEqual(["stop", null, "play", "install"]);
  });

  it("carries the item's play time, collections, favourite and update mode", async () => {
    const [game] = await gamesOf([
      item({ gameId: "g", playSeconds: 61, collections: ["Cozy"], favorite: true, updateMode: "on_play" }),
    ]);
    expect([game?.playSeconds, game?.collections, game?.favorite, game?.updateMode]).toEqual([
      61,
      ["Cozy"],
      true,
      "on_play",
    ]);
  });
});

describe("the library's texts and lists", () => {
  it.each<[string, string[]]>([
    ["Cozy games, Play next", ["Cozy games", "Play next"]],
    [" Cozy games,, Retro ,", ["Cozy games", "Retro"]],
    [" , ,", []],
  ])("reads the collections text %j", (text, names) => expect(parseCollections(text)).toEqual(names));

  it.each<[string, Partial<GameEntry>, string | null, string]>([
    [
      "an update required",
      { updateRequired: true, installed: true },
      "1 GB",
      "Update required · Play updates the game first",
    ],
    ["installed with a size", { installed: true }, "1 GB", "Installed on this computer · 1 GB"],
    ["installed without a size", { installed: true }, null, "Installed on this computer"],
    ["not installed with a size", { installed: false }, "2 GB", "Needs 2 GB on this computer"],
    ["not installed without a size", { installed: false }, null, "Not installed on this computer"],
  ])("the install note: %s", (_why, game, size, note) =>
    expect(installNote({ updateRequired: false, ...game } as GameEntry, size)).toBe(note),
  );

  it("sorts recently played by last play, ties by title", async () => {
    const games = await gamesOf([
      item({ gameId: "b", title: "Beta", lastPlayed: 5 }),
      item({ gameId: "a", title: "Alpha", lastPlayed: 5 }),
      item({ gameId: "c", title: "Gamma", lastPlayed: 9 }),
    ]);
    const shown = visibleGames(games, { search: "", filter: "all", sort: "recent" }, new Set());
    expect(shown.map((game) => game.title)).toEqual(["Gamma", "Alpha", "Beta"]);
  });
});

describe("the saved games", () => {
  function store(save: () => Promise<unknown>) {
    return createSavedGames({
      read: async (player) => ({ playerId: player, gameIds: ["kept"], accountGameIds: ["owned"], complete: true }),
      save,
      failureText: () => "Your library didn’t save. Try again.",
    });
  }

  it("moves a game between the saved and account sets at once", async () => {
    const saved = store(async () => null);
    await saved.load("p");
    await saved.toggle("p", "owned");
    expect([...saved.state.get()!.ids, ...saved.state.get()!.account]).toEqual(["kept", "owned"]);
    await saved.toggle("p", "kept");
    expect([[...saved.state.get()!.ids], [...saved.state.get()!.account]]).toEqual([["owned"], ["kept"]]);
  });

  it("puts both sets back and says why when the save fails", async () => {
    const saved = store(async () => Promise.reject("unavailable"));
    await saved.load("p");
    const before = saved.state.get();
    await expect(saved.toggle("p", "owned")).rejects.toThrow("Your library didn’t save. Try again.");
    expect(saved.state.get()).toBe(before);
  });

  it("asks to sign in before loading, or for another player", async () => {
    const saved = store(async () => null);
    await expect(saved.toggle("p", "kept")).rejects.toThrow(SIGN_IN_TO_CONTINUE);
    await saved.load("p");
    await expect(saved.toggle(null, "kept")).rejects.toThrow(SIGN_IN_TO_CONTINUE);
    await expect(saved.toggle("q", "kept")).rejects.toThrow(SIGN_IN_TO_CONTINUE);
  });
});
