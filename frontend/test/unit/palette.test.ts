import { describe, expect, it } from "vitest";
import { createGameList } from "../../src/views/palette/game-list";
import {
  actionEntries,
  categories,
  categoryLabel,
  pageEntries,
  type PaletteGame,
} from "../../src/views/palette/palette-entries";
import { paletteShortcut, rowKey, stepped } from "../../src/views/palette/palette-keys";
import { matchText, normaliseQuery, rank } from "../../src/kit/text-match";
import { paletteResults, resultCountBucket, type ResultInputs } from "../../src/views/palette/palette-results";
import { parseRecent, recentKey, withSearch } from "../../src/views/palette/recent-searches";

describe("the palette's match of a query against a text", () => {
  it.each([
    // The whole query at the start, at a word start, inside a word: 1000, 800, 600, less the position and length / 100.
    ["sea", "Sea Legends", 1000 - 0 - 0.11, [0, 1, 2]],
    ["sea", "Open Sea", 800 - 5 - 0.08, [5, 6, 7]],
    ["sea", "Oversea", 600 - 4 - 0.07, [4, 5, 6]],
    // Each word break of the list starts a word.
    ["sea", "open-sea", 800 - 5 - 0.08, [5, 6, 7]],
    ["sea", "x_sea", 800 - 2 - 0.05, [2, 3, 4]],
    ["sea", "a:sea", 800 - 2 - 0.05, [2, 3, 4]],
    ["sea", "a.sea", 800 - 2 - 0.05, [2, 3, 4]],
    ["sea", "a/sea", 800 - 2 - 0.05, [2, 3, 4]],
    ["harvest", "Hearth &Harvest", 800 - 8 - 0.15, [8, 9, 10, 11, 12, 13, 14]],
    // Case, accents and the query's spaces do not matter.
    ["SEA", "sea", 1000 - 0 - 0.03, [0, 1, 2]],
    ["cafe", "Café Rush", 1000 - 0 - 0.09, [0, 1, 2, 3]],
    ["  open   sea ", "Open Sea", 1000 - 0 - 0.08, [0, 1, 2, 3, 4, 5, 6, 7]],
    // Letters in order: 10 for each that opens a word, 12 for each that continues the last, less the first position.
    ["gl", "Game Launcher", 10 + 10 - 0 - 0.13, [0, 5]],
    ["gala", "Game Launcher", 10 + 12 + 10 + 12 - 0 - 0.13, [0, 1, 5, 6]],
    ["lk", "Lantern Keeper", 10 + 10 - 0 - 0.14, [0, 8]],
    ["o d", "Neon Orbit Drift", 10 + 10 - 5 - 0.16, [5, 11]],
    // An empty query matches everything at 0.
    ["", "Anything", 0, []],
    ["   ", "Anything", 0, []],
  ] as const)("%j in %j scores %d", (query, text, score, positions) => {
    const match = matchText(text, query);
    expect(match?.score).toBeCloseTo(score, 10);
    expect(match?.positions).toEqual(positions);
  });

  it.each([
    ["mg", "Mega", "a letter that neither continues the last match nor opens a word"],
    ["ea", "Neon Apex", "a first letter inside a word"],
    ["zz", "Lantern Keeper", "letters the text lacks"],
    ["lkx", "Lantern Keeper", "one letter missing at the end"],
  ])("%j does not match %j: %s", (query, text) => {
    expect(matchText(text, query)).toBeNull();
  });

  it("folds the query the way it is matched", () => {
    expect(normaliseQuery("  Éte\t de  Noël ")).toBe("ete de noel");
  });
});

describe("the palette's ranking of a list", () => {
  const entries = [
    { label: "Oversea", keywords: "" },
    { label: "Open Sea", keywords: "" },
    { label: "Ships", keywords: "sea boats" },
    { label: "Harbour", keywords: "the open sea" },
    { label: "Sea Legends", keywords: "" },
    { label: "Lighthouse", keywords: "" },
  ];
  const labels = (query: string) =>
    rank(
      entries,
      query,
      (e) => e.label,
      (e) => e.keywords,
    ).map((r) => r.entry.label);

  it.each([
    ["sea", ["Sea Legends", "Open Sea", "Oversea", "Ships"]],
    ["", ["Oversea", "Open Sea", "Ships", "Harbour", "Sea Legends", "Lighthouse"]],
    ["light", ["Lighthouse"]],
    ["boat", []],
  ] as const)("%j ranks %j", (query, order) => {
    expect(labels(query)).toEqual(order);
  });

  it("counts a strong secondary match at 0.4 of its score, without highlighting", () => {
    const ships = rank(
      entries,
      "sea",
      (e) => e.label,
      (e) => e.keywords,
    ).find((r) => r.entry.label === "Ships");
    expect(ships?.score).toBeCloseTo((1000 - 0 - 0.09) * 0.4, 10);
    expect(ships?.positions).toEqual([]);
  });
});

const game = (id: string, title: string, tags: string[] = [], subtitle = ""): PaletteGame => ({
  id,
  title,
  subtitle,
  tags,
  artwork: `art/${id}.png`,
});

describe("the palette's groups", () => {
  const games = [
    game("g1", "Sea Legends", ["open-world", "sailing"]),
    game("g2", "Open Sea", ["sailing"]),
    game("g3", "Rally Dust", ["racing"]),
    game("mod:m", "Harbour Mod", ["sailing"], "Sea Legends × Open Sea"),
  ];
  const inputs = (change: Partial<ResultInputs>): ResultInputs => ({
    query: "",
    games,
    loading: false,
    recent: [],
    pages: pageEntries(false, () => true),
    actions: actionEntries("light", false),
    askOffered: true,
    ...change,
  });
  const shape = (change: Partial<ResultInputs>) =>
    paletteResults(inputs(change)).groups.map((group) => [
      group.title,
      group.items.map((item) =>
        "query" in item
          ? `${item.kind}:${item.query}`
          : item.kind === "game"
            ? item.game.title
            : item.kind === "category"
              ? item.category.label
              : item.entry.label,
      ),
    ]);

  it.each([
    [
      "an empty field with searches: recent, then the first five games",
      { recent: ["sea", "rally"] },
      [
        ["Recent searches", ["recent:sea", "recent:rally"]],
        ["Popular", ["Sea Legends", "Open Sea", "Rally Dust", "Harbour Mod"]],
      ],
    ],
    ["an empty field without searches", {}, [["Popular", ["Sea Legends", "Open Sea", "Rally Dust", "Harbour Mod"]]]],
    [
      "a game and a category match: ask after search",
      { query: "sail" },
      [
        ["Categories", ["Sailing"]],
        [null, ["search:sail", "ask:sail"]],
      ],
    ],
    [
      "four words put the ask row first even when games match",
      { query: "sea legends for me" },
      [
        [null, ["ask:sea legends for me"]],
        [null, ["search:sea legends for me"]],
      ],
    ],
    [
      "nothing matched in a loaded list: ask first",
      { query: "qqq" },
      [
        [null, ["ask:qqq"]],
        [null, ["search:qqq"]],
      ],
    ],
    [
      "nothing matched while the list is absent: ask after search",
      { query: "qqq", games: null },
      [[null, ["search:qqq", "ask:qqq"]]],
    ],
    ["no assistant: no ask row", { query: "qqq", askOffered: false }, [[null, ["search:qqq"]]]],
    [
      "an action by its keywords, with nothing else found: ask first",
      { query: "theme" },
      [
        [null, ["ask:theme"]],
        ["Actions", ["Switch to dark mode"]],
        [null, ["search:theme"]],
      ],
    ],
    [
      "a page by its label",
      { query: "library" },
      [
        [null, ["ask:library"]],
        ["Pages", ["Library"]],
        [null, ["search:library"]],
      ],
    ],
    [
      "a page by keywords that begin with the query",
      { query: "account" },
      [
        [null, ["ask:account"]],
        ["Pages", ["Settings"]],
        [null, ["search:account"]],
      ],
    ],
    [
      "no page by keywords that only hold the query further on",
      { query: "appearance" },
      [
        [null, ["ask:appearance"]],
        [null, ["search:appearance"]],
      ],
    ],
  ] as const)("%s", (_name, change, groups) => {
    expect(shape(change as Partial<ResultInputs>)).toEqual(groups);
  });

  it("draws Popular as placeholders while the list loads, and says when only search and ask are left", () => {
    expect(paletteResults(inputs({ games: null, loading: true })).loadingPopular).toBe(true);
    expect(paletteResults(inputs({ games: null, loading: false })).loadingPopular).toBe(false);
    expect(paletteResults(inputs({ query: "qqq" })).nothing).toBe(true);
    expect(paletteResults(inputs({ query: "sea" })).nothing).toBe(false);
  });

  it("makes a category of each tag with its count and the first game's art", () => {
    expect(categories(games).map(({ tag, label, count, art }) => [tag, label, count, art])).toEqual([
      ["open-world", "Open world", 1, "art/g1.png"],
      ["sailing", "Sailing", 3, "art/g1.png"],
      ["racing", "Racing", 1, "art/g3.png"],
    ]);
    expect(categoryLabel("sci-fi-cyberpunk")).toBe("Sci fi cyberpunk");
  });

  it("offers the social pages first, only with social counts, and only pages that have a view", () => {
    expect(
      pageEntries(true, () => true)
        .slice(0, 4)
        .map((entry) => entry.page),
    ).toEqual(["friends", "party", "messages", "inbox"]);
    expect(pageEntries(false, (page) => page !== "roadmap").map((entry) => entry.page)).not.toContain("roadmap");
    expect(pageEntries(false, () => true).find((entry) => entry.page === "mods")?.keywords).toBe(
      "mods crossover two games install Claude Code Codex",
    );
  });

  it("labels the theme action by the effective theme and the account action by the account", () => {
    expect(actionEntries("dark", true).map((entry) => entry.label)).toEqual([
      "Switch to light mode",
      "Sign out",
      "Post an idea",
    ]);
    expect(actionEntries("light", false).map((entry) => entry.label)).toEqual([
      "Switch to dark mode",
      "Sign in",
      "Post an idea",
    ]);
  });

  it.each([
    [-1, "0"],
    [0, "0"],
    [1, "1-5"],
    [5, "1-5"],
    [6, "6-20"],
    [20, "6-20"],
    [21, "21+"],
  ] as const)("reports %d games as %s", (count, bucket) => {
    expect(resultCountBucket(count)).toBe(bucket);
  });
});

describe("the palette's recent searches", () => {
  it("are kept per player, and apart for the signed-out page", () => {
    expect([recentKey("player-demo"), recentKey(null)]).toEqual([
      "tz-palette-searches:player-demo",
      "tz-palette-searches:signed-out",
    ]);
  });

  it.each([
    [
      ["a", 1, "b", null, "c", "d", "e", "f"],
      ["a", "b", "c", "d", "e"],
    ],
    [{ a: 1 }, []],
    ["text", []],
    [undefined, []],
  ] as const)("read %j as %j", (stored, list) => {
    expect(parseRecent(stored)).toEqual(list);
  });

  it.each([
    [["racing", "sea"], "Racing", ["Racing", "sea"]],
    [["a", "b", "c", "d", "e"], "f", ["f", "a", "b", "c", "d"]],
    [[], "sea", ["sea"]],
  ] as const)("%j after searching %j is %j", (list, query, next) => {
    expect(withSearch(list, query)).toEqual(next);
  });
});

describe("the palette's keys", () => {
  const press = (key: string, mods: { ctrl?: boolean; meta?: boolean; alt?: boolean } = {}) => ({
    key,
    ctrlKey: mods.ctrl ?? false,
    metaKey: mods.meta ?? false,
    altKey: mods.alt ?? false,
    shiftKey: false,
  });

  it.each([
    [press("k", { ctrl: true }), false, false, "toggle"],
    [press("K", { meta: true }), true, true, "toggle"],
    [press("/"), false, false, "open"],
    [press("/"), false, true, null],
    [press("/"), true, false, null],
    [press("/", { ctrl: true }), false, false, null],
    [press("k"), false, false, null],
  ] as const)("%j (open %s, in a text field %s) is %s", (key, open, inField, shortcut) => {
    expect(paletteShortcut(key, open, inField)).toBe(shortcut);
  });

  it.each([
    [press("ArrowDown"), "next"],
    [press("n", { ctrl: true }), "next"],
    [press("ArrowUp"), "previous"],
    [press("p", { ctrl: true }), "previous"],
    [press("Enter"), "activate"],
    [press("Escape"), "escape"],
    [press("n"), null],
  ] as const)("%j is %s", (key, action) => {
    expect(rowKey(key)).toBe(action);
  });

  it("wraps the selection at both ends", () => {
    expect([stepped(2, 3, 1), stepped(0, 3, -1), stepped(1, 3, 1), stepped(0, 0, 1)]).toEqual([0, 2, 2, 0]);
  });
});

describe("the palette's game list", () => {
  const online = { connected: true, signedIn: true };
  const released = { ...game("g1", "Sea Legends"), inDevelopment: false };
  const developing = { ...game("g2", "Proto"), inDevelopment: true };
  const mod = game("mod:m", "A Mod");

  /** A list over catalogue reads that wait until `answer` is called. */
  function listOver() {
    const reads: { cursor: string | null; answer(page: unknown): void; fail(): void }[] = [];
    const list = createGameList(
      (cursor) =>
        new Promise((resolve, reject) =>
          reads.push({ cursor, answer: resolve as (page: unknown) => void, fail: () => reject(new Error("down")) }),
        ),
      () => [mod],
    );
    return { list, reads };
  }
  const settle = () => new Promise((done) => setTimeout(done, 0));

  it("reads the pages once, keeps released games and appends the mods", async () => {
    const { list, reads } = listOver();
    list.load(online);
    list.load(online);
    reads[0]?.answer({ items: [released, developing], nextCursor: "c1" });
    await settle();
    reads[1]?.answer({ items: [], nextCursor: null });
    await settle();
    expect(reads.map((read) => read.cursor)).toEqual([null, "c1"]);
    expect(list.state.get().games?.map((entry) => entry.id)).toEqual(["g1", "mod:m"]);
    list.load(online);
    expect(reads.length).toBe(2);
  });

  it("waits for the connection, and marks a failed load so the next opening tries again", async () => {
    const { list, reads } = listOver();
    list.load({ connected: false, signedIn: false });
    expect(reads.length).toBe(0);
    list.load(online);
    reads[0]?.fail();
    await settle();
    expect(list.state.get()).toEqual({ games: null, loading: false, failed: true });
    list.load(online);
    expect(reads.length).toBe(2);
  });

  it("drops the list, and a load on its way, when the signed-in or connected flag changes", async () => {
    const { list, reads } = listOver();
    list.load(online);
    list.follow({ connected: true, signedIn: false });
    reads[0]?.answer({ items: [released], nextCursor: null });
    await settle();
    expect(list.state.get().games).toBeNull();
    list.load({ connected: true, signedIn: false });
    reads[1]?.answer({ items: [released], nextCursor: null });
    await settle();
    list.follow({ connected: true, signedIn: false });
    expect(list.state.get().games?.length).toBe(2);
    list.follow({ connected: false, signedIn: false });
    expect(list.state.get().games).toBeNull();
  });
});
