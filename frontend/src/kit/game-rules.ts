// What the store surfaces read off a game record: the predicates every list uses, tag slugs and labels,
// and the fixed category vocabulary.

import type { Art, Game } from "../native/store-records";

export type DevicePlatform = "macos" | "windows" | null;

export function hasArt(game: Game): boolean {
  return Boolean(game.artwork) || Boolean(game.art?.keyArt);
}

/** Cards made from the built-in mods list carry ids beginning "mod:". */
export const MOD_ID_PREFIX = "mod:";

export function isModCard(game: Game): boolean {
  return game.id.startsWith(MOD_ID_PREFIX);
}

/** The slug a game id names when it names a mod ("mod:" + slug), else null. */
export function modSlugOf(gameId: string): string | null {
  return gameId.startsWith(MOD_ID_PREFIX) ? gameId.slice(MOD_ID_PREFIX.length) : null;
}

/** `publishedAt` in milliseconds; 0 when absent or unreadable. */
export function publishedTime(game: Game): number {
  const time = game.publishedAt ? Date.parse(game.publishedAt) : Number.NaN;
  return Number.isFinite(time) ? time : 0;
}

export function isFree(game: Game): boolean {
  return game.price ? game.price.baseMinor === 0 : game.accessModel === "free";
}

export function isHomeEligible(game: Game): boolean {
  return game.homeEligible !== false;
}

export function playableHere(game: Game, platform: string | null | undefined): boolean {
  return Boolean(platform) && game.upcoming !== true && game.platforms.includes(platform as string);
}

/** The games playable on `platform` first, then the rest, each part in its own order. */
export function playableFirst(games: readonly Game[], platform: string | null | undefined): Game[] {
  const here = games.filter((game) => playableHere(game, platform));
  return [...here, ...games.filter((game) => !playableHere(game, platform))];
}

/** The first copy of each id, in order. */
export function uniqueById<T>(items: readonly T[], id: (item: T) => string): T[] {
  const seen = new Set<string>();
  return items.filter((item) => {
    const key = id(item);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

export function tagSlug(tag: string): string {
  return tag
    .toLowerCase()
    .replaceAll("&", " ")
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "");
}

export function tagLabel(tag: string): string {
  const spaced = tag.replaceAll("-", " ");
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}

export const CATEGORY_VOCABULARY: readonly string[] = [
  "Horror",
  "City & settlement",
  "Casual",
  "Anime",
  "Fighting",
  "Story rich",
  "Open world",
  "Visual novel",
  "Puzzle",
  "Role-playing",
  "Simulation",
  "Survival",
  "Racing",
  "Adventure",
  "Action",
  "Free to play",
  "Sci-fi & cyberpunk",
  "Cooperative",
  "Strategy",
  "Roguelike",
  "Platformer",
  "Sports",
];

export type ArtSlot = "hero" | "tall" | "wide" | "any";

/** The image of the game's art set that a slot shows, when the set has one. */
export function slotArt(game: Game, slot: ArtSlot): Art | null {
  const art = game.art ?? {};
  switch (slot) {
    case "hero":
      return art.keyArt ?? null;
    case "tall":
      return art.capsuleTall ?? null;
    case "wide":
      return art.capsuleWide ?? art.keyArt ?? null;
    case "any":
      return art.keyArt ?? null;
  }
}

/** Every artwork path a card or hero of the game may show: hero, tall, wide, then the plain artwork. */
export function artPaths(game: Game): string[] {
  const paths = [slotArt(game, "hero"), slotArt(game, "tall"), slotArt(game, "wide")].map((art) => art?.path ?? "");
  return [...paths, game.artwork ?? ""].filter((path) => path !== "");
}

/** The path of the key art, else the artwork: what a category tile shows. */
export function tilePath(game: Game): string | null {
  return game.art?.keyArt?.path ?? game.artwork ?? null;
}
