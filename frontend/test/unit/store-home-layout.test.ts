import { describe, expect, it } from "vitest";
import type { FrontPage, FrontPageRow, Game } from "../../src/native/store-records";
import { computeHomeLayout, type HomeInputs, type Slot } from "../../src/views/store/home/home-layout";
import { homeWiring } from "../../src/views/store/home/home-wiring";
import type { StoreServices } from "../../src/kit/store-services";
import { CATALOG, FRONT_PAGE } from "../fakes/fake-store";
import { game, usd, withArt } from "./store-support";

const NOW = Date.parse("2026-12-16T12:00:00Z");
const ids = (slots: readonly Slot[]) => slots.map((slot) => slot.game.id);
const row = (key: string, kind: string, items: Game[], tag: string | null = null, title = key): FrontPageRow => ({
  key,
  kind,
  title,
  tag,
  items,
});
const page = (rows: FrontPageRow[], platform = "macos"): FrontPage => ({
  lineupId: "l",
  servedId: "fps_1",
  platform,
  rows,
});

function layout(inputs: Partial<HomeInputs>) {
  return computeHomeLayout({
    frontPage: null,
    frontPageFailed: false,
    catalogue: [],
    discounted: [],
    underTen: [],
    platform: "macos",
    now: NOW,
    ...inputs,
  });
}

const mac = (id: string, fields: Partial<Game> = {}) => withArt({ id, platforms: ["macos"], ...fields });
const win = (id: string, fields: Partial<Game> = {}) => withArt({ id, platforms: ["windows"], ...fields });

describe("the home layout from the front page", () => {
  const fixture = layout({
    frontPage: FRONT_PAGE,
    catalogue: CATALOG,
    discounted: CATALOG.filter((item) => (item.price?.discountPercent ?? 0) > 0),
  });

  it("puts the featured games first, then every other row's games with art, each slot keeping its row", () => {
    expect(ids(fixture.all).slice(0, 6)).toEqual([
      "game-lantern",
      "game-orbit",
      "game-hollow",
      "game-sky",
      "game-knight",
      "game-colony",
    ]);
    expect(fixture.all.find((slot) => slot.game.id === "game-racer")?.row).toBe("popular");
    expect(fixture.all.some((slot) => slot.game.id === "game-noart")).toBe(false);
    expect(fixture.all.some((slot) => slot.game.id === "game-cats")).toBe(false);
    expect(ids(fixture.continuePlaying)).toEqual(["game-lantern", "game-ember"]);
    expect(fixture.continuePlaying[0]?.row).toBe("continue");
  });

  it("takes heroes from the featured row playable on the page's platform, and the capsule from the rest", () => {
    expect(ids(fixture.heroes)).toEqual(["game-lantern", "game-orbit", "game-hollow", "game-sky", "game-knight"]);
    expect(ids(fixture.capsule)[0]).toBe("game-colony");
    expect(fixture.capsule).toHaveLength(8);
    expect(fixture.badges[0]).toBe("Featured");
  });

  it("makes both tag blocks from the tag rows, titled by their labels", () => {
    expect(fixture.tagBlocks.map((block) => [block.key, block.tag, block.title, block.games.length])).toEqual([
      ["horror", "horror", "Horror games", 4],
      ["puzzle", "puzzle", "Puzzle games", 4],
    ]);
  });

  it("lays out the list rows as tabs, then specials and free to play", () => {
    expect(fixture.tabs.map((tab) => [tab.id, tab.label, tab.filter])).toEqual([
      ["popular", "Trending", ""],
      ["new", "New releases", ""],
      ["specials", "Specials", "specials"],
      ["free", "Free to play", "free"],
    ]);
  });

  it("keeps category shelves apart from the tag blocks, each at least four games none shown on an earlier shelf", () => {
    const shown = fixture.shelves.flatMap((shelf) => ids(shelf.games));
    expect(new Set(shown).size).toBe(shown.length);
    expect(fixture.shelves.map((shelf) => shelf.tag)).not.toContain("horror");
    expect(fixture.shelves.every((shelf) => shelf.games.length >= 4 && shelf.games.length <= 12)).toBe(true);
    expect(fixture.categories.length).toBeGreaterThanOrEqual(4);
    expect(fixture.categories[0]).toMatchObject({ tag: "horror", label: "Horror" });
  });
});

describe("the home layout from the catalogue", () => {
  it("treats a front page whose rows are all empty like a failed one: playable games on this platform first", () => {
    const empty = page([row("featured", "featured", []), row("popular", "popular", [])]);
    const catalogue = [win("w1"), mac("m1"), win("w2"), mac("m2")];
    for (const inputs of [
      { frontPage: empty },
      { frontPage: page([row("f", "featured", [mac("x")])]), frontPageFailed: true },
    ]) {
      const result = layout({ ...inputs, catalogue });
      expect(ids(result.all)).toEqual(["m1", "m2", "w1", "w2"]);
      expect(ids(result.heroes)).toEqual(["m1", "m2"]);
      expect(result.all.every((slot) => slot.row === null)).toBe(true);
    }
  });

  it("draws the capsule from all games, heroes included, when fewer than three are left", () => {
    const result = layout({ catalogue: [mac("m1"), mac("m2"), win("w1"), win("w2")] });
    expect(ids(result.heroes)).toEqual(["m1", "m2"]);
    expect(ids(result.capsule)).toEqual(["m1", "m2", "w1", "w2"]);
  });

  it("keeps upcoming, mod and art-less games out, and marks new releases", () => {
    const result = layout({
      catalogue: [
        mac("new", { publishedAt: "2026-11-20T00:00:00Z" }),
        mac("old", { publishedAt: "2025-01-01T00:00:00Z" }),
        mac("later", { upcoming: true }),
        mac("hidden", { homeEligible: false }),
        mac("mod:sky"),
        game({ id: "plain", platforms: ["macos"] }),
      ],
    });
    expect(ids(result.all)).toEqual(["new", "old", "hidden"]);
    expect(result.showcase).toBe(true);
    expect(result.badges).toEqual(["New release", null, null]);
    expect(ids(result.listed)).toEqual(["new", "old", "hidden", "later"]);
  });

  it.each([
    ["published a day ago", "2026-12-15T12:00:00Z", "New release"],
    ["published exactly sixty days ago", "2026-10-17T12:00:00Z", "New release"],
    ["published sixty-one days ago", "2026-10-16T12:00:00Z", null],
    ["dated tomorrow", "2026-12-17T12:00:00Z", null],
    ["dated next year", "2027-06-01T00:00:00Z", null],
  ])("badges a game %s as %s", (_case, publishedAt, badge) => {
    const result = layout({ catalogue: [mac("g", { publishedAt })] });
    expect(result.badges).toEqual([badge]);
  });

  it("shows deals from three games and under ten from four", () => {
    const priced = (id: string) => mac(id, { price: usd(999, 499, 50) });
    const three = [priced("a"), priced("b"), priced("c")];
    expect(ids(layout({ discounted: three, underTen: three }).deals)).toEqual(["a", "b", "c"]);
    expect(layout({ discounted: three, underTen: three }).underTen).toEqual([]);
    expect(layout({ discounted: three.slice(0, 2) }).deals).toEqual([]);
    expect(layout({ underTen: [...three, priced("d")] }).underTen).toHaveLength(4);
  });
});

describe("tag blocks, categories and shelves", () => {
  const tagged = (prefix: string, tag: string, count: number) =>
    Array.from({ length: count }, (_, i) => mac(`${prefix}${i}`, { tags: [tag] }));

  it("makes no tag blocks from exactly one tag row with four games, and none from a free-to-play row", () => {
    const one = layout({
      frontPage: page([row("f", "featured", [mac("x")]), row("h", "tag", tagged("h", "horror", 4), "horror")]),
    });
    expect(one.tagBlocks).toEqual([]);
    const withFree = layout({
      frontPage: page([
        row("h", "tag", tagged("h", "horror", 4), "horror"),
        row("f", "tag", tagged("f", "free-to-play", 4), null, "Free to play"),
      ]),
    });
    expect(withFree.tagBlocks).toEqual([]);
  });

  it("skips a category left with three games after the earlier shelves, instead of showing it short", () => {
    const both = tagged("b", "puzzle", 9).map((item) => ({ ...item, tags: ["puzzle", "casual"] }));
    const result = layout({
      catalogue: [
        ...tagged("p", "puzzle", 3),
        ...both,
        ...tagged("c", "casual", 3),
        ...tagged("r", "racing", 4),
        ...tagged("s", "sports", 4),
      ],
    });
    expect(result.shelves.map((shelf) => [shelf.tag, shelf.games.length])).toEqual([
      ["casual", 12],
      ["racing", 4],
      ["sports", 4],
    ]);
    expect(result.categories.map((category) => category.label)).toEqual(["Casual", "Puzzle", "Racing", "Sports"]);
  });

  it("shows no categories with fewer than four, and counts an unknown tag only with two games", () => {
    const result = layout({
      catalogue: [
        ...tagged("a", "horror", 2),
        ...tagged("b", "mystery", 2),
        ...tagged("c", "lonely", 1),
        ...tagged("d", "racing", 1),
      ],
    });
    expect(result.categories).toEqual([]);
    const more = layout({
      catalogue: [
        ...tagged("a", "horror", 2),
        ...tagged("b", "mystery", 2),
        ...tagged("c", "puzzle", 1),
        ...tagged("d", "racing", 1),
      ],
    });
    expect(more.categories.map((category) => category.label)).toEqual(["Horror", "Puzzle", "Racing", "Mystery"]);
  });
});

describe("a home section's wiring", () => {
  function wired() {
    const calls: string[] = [];
    const recorder = {
      openFrontPage: (row: string, id: string) => calls.push(`front ${row} ${id}`),
      open: (id: string, context: object) => calls.push(`open ${id} ${JSON.stringify(context)}`),
    };
    const services = { recorder } as unknown as StoreServices;
    const watch = (row: string, id: string) => () => calls.push(`seen ${row} ${id}`);
    const wiring = homeWiring(services, watch, "continue", (id) => calls.push(`select ${id}`));
    return { calls, wiring };
  }
  const slots: Slot[] = [
    { game: mac("a"), row: "popular" },
    { game: mac("b"), row: null },
    { game: mac("c"), row: "continue" },
  ];

  it("opens a front-page slot as a front-page open and any other with the section's list and index", () => {
    const { calls, wiring } = wired();
    wiring.open("shelf:games", slots, 0);
    wiring.open("shelf:games", slots, 1);
    expect(calls).toEqual([
      "front popular a",
      "select a",
      'open b {"surface":"browse","list":"shelf:games","position":1}',
      "select b",
    ]);
  });

  it("watches impressions only of front-page rows other than continue playing", () => {
    const { wiring } = wired();
    expect(slots.map((slot) => wiring.watch(slot, "hero") !== undefined)).toEqual([true, false, false]);
  });
});
