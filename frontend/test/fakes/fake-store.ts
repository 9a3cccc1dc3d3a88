// The store's native commands scripted over the fixture catalogue (test/fixtures/store/): catalogue pages
// by cursor and shelf, artwork as small generated images, the front page, discovery and the player's
// marks. Only a fake that holds the commands not built yet can take these scripts.

import catalogFixture from "../fixtures/store/catalog.json";
import frontPageFixture from "../fixtures/store/front-page.json";
import type {
  CatalogPage,
  FrontPageFrontPage as FrontPage,
  CatalogGame as Game,
  GamePageSnapshot as GameMarks,
} from "../../src/native/generated-records";
import { OPERATION_TEXTS } from "../../src/client/texts";
import { Rejection, type FakeNative } from "./fake-native";

// Read without a cast, so a fixture that leaves out a member the program writes fails `tsc`.
export const CATALOG: readonly Game[] = catalogFixture.games;
export const FRONT_PAGE: FrontPage = frontPageFixture;
export const CATALOG_FAILED = OPERATION_TEXTS.catalog;

/** A mod card as a front page serves it among games. */
const QUILLMERE_CARD: Game = {
  id: "mod:quillmere",
  title: "QuillMere",
  subtitle: "Team Fortress 2 × Source SDK Base 2013 Multiplayer",
  description: "A hand-drawn arena where every class writes its own rules.",
  tags: ["Action", "Shooter", "Multiplayer"],
  platforms: ["windows"],
  accessModel: "free",
  artwork: "/mods/quillmere.png",
  price: null,
  slug: null,
  publishedAt: null,
  languages: [],
  minimumAge: null,
  screenshots: [],
  fullScreenshots: [],
  art: { keyArt: null, capsuleTall: null, capsuleWide: null, icon: null },
  upcoming: false,
  spinnable: false,
  inDevelopment: false,
  homeEligible: true,
  earlyAccess: false,
  releaseDate: null,
};

function withModHero(page: FrontPage): FrontPage {
  const rows = page.rows.map((row) =>
    row.kind === "featured" ? { ...row, items: [QUILLMERE_CARD, ...row.items] } : row,
  );
  return { ...page, platform: "windows", rows };
}

export interface StoreWorld {
  /** Games per catalogue page. */
  pageSize?: number;
  /**
   * "served" answers the fixture, "empty" a front page whose rows are empty, "failed" rejects;
   * "mod-hero" serves the fixture for Windows with QuillMere's card first in the featured row.
   */
  frontPage?: "served" | "empty" | "failed" | "mod-hero";
  /** Every catalogue read without a shelf fails. */
  catalogFails?: boolean;
  /** The shelf reads that fail. */
  failingShelves?: string[];
  /** The game ids of the daemon's discovery queue; none answers without a queue id. */
  discoveryQueue?:
    | string[]
    | null; /** The catalogue grown to this many games, copies of the fixture's under ids and titles of their own. */
  catalogueSize?: number;
  /** Games the catalogue pages never list (the game page still finds them by their detail). */
  unlisted?: string[];
}

/** `size` games: the fixture's, then numbered copies of them. */
export function catalogueOf(size: number): Game[] {
  return Array.from({ length: size }, (_, index): Game => {
    const game = CATALOG[index % CATALOG.length] as Game;
    const copy = Math.floor(index / CATALOG.length);
    return copy === 0 ? game : { ...game, id: `${game.id}-${copy}`, title: `${game.title} ${copy + 1}`, slug: null };
  });
}

const SHELVES: Readonly<Record<string, (game: Game) => boolean>> = {
  in_development: (game) => game.inDevelopment === true,
  discounted: (game) => (game.price?.discountPercent ?? 0) > 0,
  under_ten: (game) => game.price != null && game.price.baseMinor > 0 && game.price.finalMinor < 1000,
};

/** One page of `games`: cursors are "page-N". */
export function pageOf(games: readonly Game[], cursor: unknown, size: number): CatalogPage {
  const index = typeof cursor === "string" ? Number(cursor.replace("page-", "")) : 0;
  const items = games.slice(index * size, (index + 1) * size);
  const more = (index + 1) * size < games.length;
  return { items: [...items], nextCursor: more ? `page-${index + 1}` : null };
}

/** A small image whose colour follows from the path, so each artwork looks different. */
export function artworkSource(path: string): string {
  let hash = 0;
  for (const char of path) hash = (hash * 31 + char.charCodeAt(0)) >>> 0;
  const hue = hash % 360;
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="320" height="200" viewBox="0 0 320 200">` +
    `<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="hsl(${hue},62%,58%)"/>` +
    `<stop offset="1" stop-color="hsl(${(hue + 48) % 360},58%,30%)"/></linearGradient></defs>` +
    `<rect width="320" height="200" fill="url(#g)"/><circle cx="${60 + (hash % 200)}" cy="${40 + (hash % 110)}" r="46" fill="hsla(${(hue + 180) % 360},70%,80%,0.45)"/></svg>`;
  return `data:image/svg+xml;base64,${btoa(svg)}`;
}

export function installStoreWorld(native: FakeNative, world: StoreWorld = {}): void {
  const size = world.pageSize ?? 10;
  const catalogue = (world.catalogueSize ? catalogueOf(world.catalogueSize) : CATALOG).filter(
    (game) => !world.unlisted?.includes(game.id),
  );
  native.script("desktop_catalog", (args) => {
    const shelf = typeof args.shelf === "string" ? args.shelf : null;
    if (shelf === null && world.catalogFails) return new Rejection(CATALOG_FAILED);
    if (shelf !== null && world.failingShelves?.includes(shelf)) return new Rejection(CATALOG_FAILED);
    const games = shelf === null ? catalogue : catalogue.filter(SHELVES[shelf] ?? (() => false));
    return pageOf(games, args.cursor, size);
  });
  native.script("desktop_artwork", (args) => artworkSource(String(args.path)));
  native.script("desktop_front_page", () => {
    if (world.frontPage === "failed") return new Rejection("unavailable");
    if (world.frontPage === "empty")
      return { ...FRONT_PAGE, rows: FRONT_PAGE.rows.map((row) => ({ ...row, items: [] })) };
    if (world.frontPage === "mod-hero") return withModHero(FRONT_PAGE);
    return FRONT_PAGE;
  });
  native.reply("desktop_store_events", null);
  native.script("desktop_discovery", (args) => ({
    playerId: String(args.playerId),
    queueId: world.discoveryQueue ? "dq_demo" : null,
    gameIds: world.discoveryQueue ?? [],
  }));
  const saved = new Set<string>();
  native.script("desktop_game_page", (args): GameMarks => {
    const gameId = String(args.gameId);
    const action = args.action as { kind: string; saved?: boolean };
    if (action.kind === "save") {
      if (action.saved) saved.add(gameId);
      else saved.delete(gameId);
    }
    return { playerId: String(args.playerId), gameId, saved: saved.has(gameId), liked: false, likes: 0 };
  });
}
