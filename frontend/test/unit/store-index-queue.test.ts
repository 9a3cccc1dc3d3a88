import { describe, expect, it } from "vitest";
import type { Game } from "../../src/native/store-records";
import {
  countText,
  indexOpenContext,
  listedGames,
  noMatchTexts,
  searchedOnly,
  type IndexFilters,
} from "../../src/views/store/games/listing";
import { searchIndex } from "../../src/views/store/games/search-index";
import {
  createFeedbackLog,
  discoveryCandidates,
  INITIAL_QUEUE,
  moveTo,
  queueGames,
  withStartReply,
} from "../../src/views/store/queue/discovery-queue";
import { game, usd, withArt } from "./store-support";

const ids = (list: readonly Game[]) => list.map((item) => item.id);
const NO_FILTERS: IndexFilters = { search: "", sort: "new", platform: "", price: "", tag: "" };

const games: Game[] = [
  game({
    id: "lantern",
    title: "Lantern Keeper",
    subtitle: "Light",
    tags: ["puzzle"],
    platforms: ["macos"],
    price: usd(1999, 1499, 25),
    publishedAt: "2026-03-01",
  }),
  game({
    id: "arena",
    title: "arena",
    tags: ["fighting"],
    platforms: ["web"],
    accessModel: "free",
    publishedAt: "2026-05-01",
  }),
  game({
    id: "cheap",
    title: "Bargain",
    tags: ["puzzle", "casual"],
    platforms: ["windows"],
    price: usd(499, 499),
    publishedAt: "2026-01-01",
  }),
  game({ id: "soon", title: "Comet", tags: ["adventure"], platforms: ["windows"], upcoming: true }),
];

describe("the games index listing", () => {
  const cases: { why: string; filters: Partial<IndexFilters>; shown: string[] }[] = [
    { why: "newest first by default, unpublished last", filters: {}, shown: ["arena", "lantern", "cheap", "soon"] },
    { why: "by title in the locale's order", filters: { sort: "name" }, shown: ["arena", "cheap", "soon", "lantern"] },
    {
      why: "a search in title, subtitle and tags, trimmed and in any case",
      filters: { search: "  LIGHT " },
      shown: ["lantern"],
    },
    { why: "a search in tags", filters: { search: "casual" }, shown: ["cheap"] },
    { why: "a platform", filters: { platform: "windows" }, shown: ["cheap", "soon"] },
    { why: "a tag by its exact text", filters: { tag: "puzzle" }, shown: ["lantern", "cheap"] },
    { why: "specials", filters: { price: "specials" }, shown: ["lantern"] },
    { why: "free to play", filters: { price: "free" }, shown: ["arena"] },
    { why: "under $10, never a free game", filters: { price: "under-10" }, shown: ["cheap"] },
    { why: "under $5", filters: { price: "under-5" }, shown: ["cheap"] },
    { why: "upcoming", filters: { price: "upcoming" }, shown: ["soon"] },
  ];
  it.each(cases)("shows $why", ({ filters, shown }) => {
    expect(ids(searchIndex(games).shown({ ...NO_FILTERS, ...filters }))).toEqual(shown);
  });

  // One index answers a whole typing session; each answer must be what a fresh index gives.
  const sessions: { why: string; searches: string[] }[] = [
    { why: "a word typed and taken back", searches: ["l", "la", "lan", "lant", "lan", "la", "l", ""] },
    { why: "a search replaced by one it does not extend", searches: ["light", "puzzle", "zz", "u", "casual"] },
    { why: "a letter added in the middle", searches: ["pzle", "puzle", "puzzle", "pule"] },
    { why: "case and spaces changed", searches: ["LA", " la ", "lan", "Lantern K", "lantern ke"] },
    { why: "a search that matches nothing, then more", searches: ["q", "qq", "q", "a"] },
  ];
  it.each(sessions)("filters as a fresh index would through $why", ({ searches }) => {
    const many = Array.from({ length: 60 }, (_, i) => ({ ...games[i % games.length]!, id: `g${i}` }));
    const [browsed, searched] = [many.slice(0, 45), many.slice(45)];
    const index = searchIndex(browsed, searched);
    for (const [i, search] of ["", ...searches].entries()) {
      const filters = { ...NO_FILTERS, search, sort: i % 2 === 0 ? ("new" as const) : ("name" as const) };
      const fresh = search.trim() === "" ? searchIndex(browsed) : searchIndex([...browsed, ...searched]);
      expect(ids(index.shown(filters)), search).toEqual(ids(fresh.shown(filters)));
    }
  });

  const developing = [
    game({ id: "dev-old", title: "Old Forge", platforms: ["android"], inDevelopment: true, publishedAt: "2026-01-01" }),
    game({ id: "dev-new", title: "New Forge", inDevelopment: true, publishedAt: "2026-06-01" }),
    game({ id: "lantern", inDevelopment: true }),
  ];

  it("lists in-development games not already listed only while searching, newest first", () => {
    const mods = [game({ id: "mod:sky" })];
    const listed = listedGames([...games, game({ id: "dev-listed", inDevelopment: true })], mods);
    expect(ids(listed)).toEqual(["lantern", "arena", "cheap", "soon", "mod:sky"]);
    expect(ids(searchedOnly(listed, developing))).toEqual(["dev-new", "dev-old"]);
    const index = searchIndex(listed, searchedOnly(listed, developing));
    expect(ids(index.shown(NO_FILTERS))).toEqual(["arena", "lantern", "cheap", "soon", "mod:sky"]);
    expect(ids(index.shown({ ...NO_FILTERS, search: "forge" }))).toEqual(["dev-new", "dev-old"]);
    expect([index.listing(false).games.length, index.listing(true).games.length]).toEqual([5, 7]);
  });

  it("offers only the chips some listed game matches, the searched-only games' while searching", () => {
    const index = searchIndex(games, developing.slice(0, 1));
    expect(index.listing(false).platforms.map((choice) => choice.label)).toEqual(["Mac", "Windows", "Browser"]);
    expect(index.listing(true).platforms.map((choice) => choice.label)).toEqual([
      "Mac",
      "Windows",
      "Android",
      "Browser",
    ]);
    expect(
      searchIndex(games)
        .listing(false)
        .prices.map((choice) => choice.label),
    ).toEqual(["Specials", "Free to play", "Upcoming", "Under $10", "Under $5"]);
    expect(
      searchIndex(games.slice(0, 2))
        .listing(false)
        .prices.map((choice) => choice.id),
    ).toEqual(["specials", "free"]);
  });

  it("counts and names what the filters leave", () => {
    expect([countText(1, false), countText(12, true), countText(0, true)]).toEqual(["1 game", "12 games loaded", ""]);
    expect(noMatchTexts({ ...NO_FILTERS, search: "zzz" })).toEqual({
      title: "No games match that search",
      body: "Try another name, or clear the search.",
    });
    expect(noMatchTexts({ ...NO_FILTERS, price: "under-10", platform: "web" }).title).toBe(
      "Nothing in under $10 right now",
    );
    expect(noMatchTexts({ ...NO_FILTERS, platform: "ios" }).title).toBe("No iPhone and iPad games yet");
    expect(noMatchTexts(NO_FILTERS)).toEqual({
      title: "No games yet",
      body: "New games appear here as soon as they’re published.",
    });
  });

  it("says where an open from the grid happened", () => {
    const cases: [Partial<IndexFilters>, object][] = [
      [
        { search: "x", tag: "puzzle" },
        { surface: "search", position: 4 },
      ],
      [
        { tag: "puzzle", price: "free" },
        { surface: "tag", list: "tag:puzzle", position: 4 },
      ],
      [
        { price: "free", platform: "web" },
        { surface: "browse", list: "price:free", position: 4 },
      ],
      [{ platform: "web" }, { surface: "browse", list: "platform:web", position: 4 }],
      [{ sort: "name" }, { surface: "browse", list: "sort:name", position: 4 }],
    ];
    for (const [filters, context] of cases) expect(indexOpenContext({ ...NO_FILTERS, ...filters }, 4)).toEqual(context);
  });
});

describe("the discovery queue", () => {
  const page = [
    withArt({ id: "w1", platforms: ["windows"] }),
    withArt({ id: "m1", platforms: ["macos"] }),
    game({ id: "plain", platforms: ["macos"] }),
    withArt({ id: "mod:sky", platforms: ["macos"] }),
    withArt({ id: "dev", platforms: ["macos"], inDevelopment: true }),
    withArt({ id: "m2", platforms: ["macos"] }),
  ];
  const candidates = discoveryCandidates(page, "macos");

  it("takes candidates playable here first, with art, without mod cards or games in development", () => {
    expect(ids(candidates)).toEqual(["m1", "m2", "w1"]);
    expect(
      discoveryCandidates(
        Array.from({ length: 20 }, (_, i) => withArt({ id: `g${i}` })),
        null,
      ),
    ).toHaveLength(12);
  });

  it("replaces the candidates by the daemon's queue of known games, unless the player moved on", () => {
    const started = { ...INITIAL_QUEUE, candidates };
    const queued = withStartReply(started, { playerId: "p", queueId: "dq_1", gameIds: ["w1", "unknown", "m2"] });
    expect(queued.server?.id).toBe("dq_1");
    expect(ids(queueGames(queued))).toEqual(["w1", "m2"]);
    const unknownOnly = withStartReply(started, { playerId: "p", queueId: "dq_1", gameIds: ["unknown"] });
    expect(unknownOnly.server).toBeNull();
    expect(ids(queueGames(unknownOnly))).toEqual(["m1", "m2", "w1"]);
    expect(withStartReply(moveTo(started, 1), { playerId: "p", queueId: "dq_1", gameIds: ["w1"] }).server).toBeNull();
    expect(withStartReply(started, { playerId: "p", queueId: null, gameIds: ["w1"] }).server).toBeNull();
  });

  it("sends impression and not-interested once, skip once and never after not-interested, open every time", () => {
    const log = createFeedbackLog();
    const taken = (
      [
        ["a", "impression"],
        ["a", "impression"],
        ["a", "not_interested"],
        ["a", "not_interested"],
        ["a", "skip"],
        ["a", "open"],
        ["a", "open"],
        ["b", "skip"],
        ["b", "skip"],
        ["b", "not_interested"],
      ] as const
    ).map(([gameId, action]) => log.take(gameId, action));
    expect(taken).toEqual([true, false, true, false, false, true, true, true, false, true]);
  });

  it("moves within the queue and one past its end", () => {
    const state = { ...INITIAL_QUEUE, candidates };
    expect(moveTo(state, 5).index).toBe(3);
    expect(moveTo(moveTo(state, 1), 0)).toMatchObject({ index: 0, movedOn: true });
  });
});
