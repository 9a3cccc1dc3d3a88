// Mods among games: the game-like card each mod is shown as, related mods, and the texts the mod
// pages build from the table.

import type { Game } from "../../native/store-records";
import { MOD_ID_PREFIX } from "../../kit/game-rules";
import { MOD_DETAILS, MODS, type Mod } from "./mods-table";

/** A mod shown among games: every store list takes it as a game. */
export interface ModCard extends Game {
  readonly slug: null;
  readonly accessModel: "free";
  readonly price: null;
  readonly artwork: string;
  readonly publishedAt: string | null;
}

/** A mod's picture is its `artwork`; it has no store art of its own. */
const NO_ART = Object.freeze({ keyArt: null, capsuleTall: null, capsuleWide: null, icon: null });

export function modCard(mod: Mod): ModCard {
  const details = MOD_DETAILS[mod.slug];
  const tags =
    mod.multiplayer !== undefined && !mod.tags.includes("Multiplayer") ? [...mod.tags, "Multiplayer"] : [...mod.tags];
  return {
    id: MOD_ID_PREFIX + mod.slug,
    slug: null,
    title: mod.title,
    subtitle: mod.games.join(" × "),
    description: details?.overview ?? mod.tagline,
    tags,
    platforms: ["windows"],
    accessModel: "free",
    price: null,
    artwork: mod.image,
    publishedAt: details?.latestRelease?.date ?? null,
    languages: [],
    minimumAge: null,
    screenshots: [],
    fullScreenshots: [],
    art: NO_ART,
    upcoming: false,
    spinnable: false,
    inDevelopment: false,
    homeEligible: true,
    earlyAccess: false,
    releaseDate: null,
  };
}

/** The mod cards fed to the home page and the games index, in table order. */
export function modCards(mods: readonly Mod[] = MODS): ModCard[] {
  return mods.map(modCard);
}

/** The cards of the built-in mods, made once: the table is fixed for the page's life. */
export const MOD_CARDS: readonly ModCard[] = modCards();

/** Mods sharing a game with this one first, then the rest, in table order; at most four. */
export function relatedMods(mod: Mod, mods: readonly Mod[] = MODS): Mod[] {
  const others = mods.filter((other) => other.slug !== mod.slug);
  const sharing = others.filter((other) => other.games.some((game) => mod.games.includes(game)));
  const rest = others.filter((other) => !sharing.includes(other));
  return [...sharing, ...rest].slice(0, 4);
}

export function requiresText(games: readonly string[]): string {
  return `${games.join(", ")}. Free if you own ${games.length > 2 ? "them" : "both"}.`;
}

export function fanProjectNote(mod: Mod): string {
  const details = MOD_DETAILS[mod.slug];
  const release = details?.latestRelease
    ? ` (${details.latestRelease.tag}, ${details.license})`
    : details
      ? ` (${details.license})`
      : "";
  return `A fan project by ${mod.creator.handle}, hosted on their page${release}. Not affiliated with the games’ publishers.`;
}

export function modBySlug(slug: string): Mod | undefined {
  return MODS.find((mod) => mod.slug === slug);
}
