// The upcoming page's game list: the in-development shelf, newest first, then the catalogue's coming-soon
// games by release date, earliest first.

import type { Game } from "../../../native/store-records";
import { publishedTime } from "../../../kit/game-rules";

const QUARTER_SUFFIX = /-Q([1-4])$/;

/** The release date in milliseconds, a quarter read as its first month; null when it does not parse. */
export function releaseTime(value: string | null | undefined): number | null {
  if (!value) return null;
  const text = value.replace(
    QUARTER_SUFFIX,
    (_match, quarter: string) => `-${String((Number(quarter) - 1) * 3 + 1).padStart(2, "0")}`,
  );
  const time = Date.parse(text);
  return Number.isFinite(time) ? time : null;
}

function byRelease(a: Game, b: Game): number {
  const left = releaseTime(a.releaseDate);
  const right = releaseTime(b.releaseDate);
  if (left === null || right === null) return left === right ? 0 : left === null ? 1 : -1;
  return left - right;
}

export interface Listing {
  readonly games: readonly Game[];
  readonly failed: boolean;
}

export interface DevelopmentList {
  readonly games: readonly Game[];
  readonly failed: boolean;
}

export function developmentList(inDevelopment: Listing, catalogue: Listing): DevelopmentList {
  const developing = inDevelopment.games
    .filter((game) => game.inDevelopment === true)
    .sort((a, b) => publishedTime(b) - publishedTime(a));
  const known = new Set(developing.map((game) => game.id));
  const comingSoon = catalogue.games
    .filter((game) => game.inDevelopment !== true && game.upcoming === true && !known.has(game.id))
    .sort(byRelease);
  return { games: [...developing, ...comingSoon], failed: inDevelopment.failed || catalogue.failed };
}
