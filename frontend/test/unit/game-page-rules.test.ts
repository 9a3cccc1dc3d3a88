import { describe, expect, it } from "vitest";
import type { DownloadEntry, GameEntry } from "../../src/session/library-lists";
import { actionBox, type ActionInputs } from "../../src/views/game/action-box";
import { moreLikeThis } from "../../src/views/game/related";
import { canPost, commentExcerpt, scoreText, updateExcerpt } from "../../src/views/game/text-rules";
import { pressed } from "../../src/views/game/use-game-marks";
import { game, usd } from "./store-support";

const entry = (fields: Partial<GameEntry>): GameEntry =>
  ({ id: "g", title: "G", installed: true, state: "ready", updateRequired: false, ...fields }) as GameEntry;

const inputs = (fields: Partial<ActionInputs>): ActionInputs => ({
  game: game({ id: "g", platforms: ["macos"], accessModel: "free" }),
  webPlayable: false,
  platform: "macos",
  canLaunch: true,
  canPlayWebGames: true,
  signedIn: true,
  online: true,
  entry: null,
  webWindow: null,
  download: null,
  owned: false,
  busy: false,
  stopping: false,
  ...fields,
});

describe("the action box", () => {
  const web = game({ id: "g", platforms: ["web"], accessModel: "free" });
  const paid = game({ id: "g", platforms: ["macos"], price: usd(999, 999) });
  it.each([
    ["a free native game", {}, { kind: "get", label: "Install game", action: "install" }],
    [
      "a free native game while installing starts",
      { busy: true },
      { kind: "get", label: "Starting download…", disabled: true },
    ],
    ["a free web game", { game: web, webPlayable: true }, { kind: "get", label: "Play", action: "play_web" }],
    [
      "a web game a client cannot play",
      { game: web, webPlayable: true, canPlayWebGames: false },
      { kind: "price_only", free: true },
    ],
    ["a paid game not owned", { game: paid }, { kind: "purchase" }],
    ["a paid game owned", { game: paid, owned: true }, { kind: "get", inLibrary: true, label: "Install game" }],
    ["signed out, paid", { game: paid, signedIn: false }, { kind: "signed_out", signInTitle: "Sign in to buy this" }],
    [
      "signed out, web",
      { game: web, webPlayable: true, signedIn: false },
      { kind: "signed_out", label: "Play", signInTitle: "Sign in to play" },
    ],
    ["installed", { entry: entry({}) }, { kind: "installed", label: "Play", action: "play", disabled: false }],
    [
      "installed, update required",
      { entry: entry({ updateRequired: true }) },
      { kind: "installed", label: "Update and play" },
    ],
    ["installed, update failed", { entry: entry({ updateFailed: true }) }, { kind: "installed", label: "Retry" }],
    [
      "installed, updating",
      { entry: entry({ state: "updating", progress: 40 }) },
      { kind: "installed", label: "Updating… 40%", disabled: true },
    ],
    [
      "installed, no launching here",
      { entry: entry({}), canLaunch: false },
      { kind: "installed", label: "Installed", disabled: true },
    ],
    ["installed, offline", { entry: entry({}), online: false }, { kind: "installed", label: "Play", disabled: true }],
    ["running", { entry: entry({ state: "running" }) }, { kind: "running", label: "Stop", disabled: false }],
    [
      "stopping",
      { entry: entry({ state: "running" }), stopping: true },
      { kind: "running", label: "Stopping…", disabled: true },
    ],
    [
      "a web window open",
      { game: web, webWindow: { gameId: "g", windowId: "web-game-1" } },
      { kind: "running", label: "Stop" },
    ],
    ["downloading", { download: { gameId: "g", state: "downloading" } as DownloadEntry }, { kind: "download" }],
  ] as const)("%s", (_name, fields, expected) => {
    expect(actionBox(inputs(fields as Partial<ActionInputs>))).toMatchObject(expected);
  });
});

describe("the game page's texts and marks", () => {
  it("counts characters as code points and allows at most 500", () => {
    expect(canPost("🎮".repeat(500))).toBe(true);
    expect(canPost("🎮".repeat(501))).toBe(false);
    expect(canPost("   ")).toBe(false);
  });

  it("cuts an update note of 161 characters to 159 and an ellipsis, without markup", () => {
    const excerpt = updateExcerpt(`## ${"a".repeat(161)}`);
    expect(excerpt).toBe(`${"a".repeat(159)}…`);
    expect(updateExcerpt("![shot](x.png) See [the notes](https://x.test) *now*  `here`")).toBe(
      "See the notes now here",
    );
  });

  it("writes scores and comment excerpts", () => {
    expect([1, -1, 1200, 2].map(scoreText)).toEqual(["+1 point", "-1 point", "+1,200 points", "+2 points"]);
    expect(commentExcerpt("Ada", "x".repeat(121))).toBe(`Comment by Ada: “${"x".repeat(120)}…”`);
  });

  it("flips a like with its count, never below zero", () => {
    const marks = { playerId: "p", gameId: "g", saved: false, liked: false, likes: 0 };
    expect(pressed(marks, "like")).toMatchObject({ liked: true, likes: 1 });
    expect(pressed({ ...marks, liked: true }, "like")).toMatchObject({ liked: false, likes: 0 });
    expect(pressed(marks, "save")).toMatchObject({ saved: true, likes: 0 });
  });

  it("orders games like this one by shared tags, then shared platforms, and falls back to any games", () => {
    const shown = game({ id: "s", tags: ["horror", "puzzle", "story-rich"], platforms: ["macos"] });
    const catalogue = [
      shown,
      game({ id: "one-tag", tags: ["horror"], platforms: ["windows"] }),
      game({ id: "one-tag-mac", tags: ["puzzle"], platforms: ["macos"] }),
      game({ id: "two-tags", tags: ["horror", "puzzle"] }),
      game({ id: "maker", tags: ["horror", "puzzle", "story-rich"] }),
      game({ id: "none", tags: ["racing"] }),
    ];
    expect(moreLikeThis(catalogue, shown, ["maker"]).games.map((item) => item.id)).toEqual([
      "two-tags",
      "one-tag-mac",
      "one-tag",
    ]);
    expect(moreLikeThis([shown, catalogue[5]!], shown, [])).toMatchObject({
      title: "More games",
      games: [{ id: "none" }],
    });
  });
});
