import type { DesktopArt, Game } from "../../src/native/store-records";

/** A game record with the required members, the rest from `fields`. */
export function game(fields: Partial<Game> & { id: string }): Game {
  return {
    title: fields.id,
    subtitle: "",
    description: "",
    tags: [],
    platforms: [],
    accessModel: "paid",
    artwork: null,
    price: null,
    slug: null,
    publishedAt: null,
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
    ...fields,
  };
}

export const NO_ART: DesktopArt = { keyArt: null, capsuleTall: null, capsuleWide: null, icon: null };

export const usd = (baseMinor: number, finalMinor: number, discountPercent = 0) => ({
  currency: "USD",
  baseMinor,
  finalMinor,
  discountPercent,
  dealEndsAt: null,
  purchasable: true,
});

export const withArt = (fields: Partial<Game> & { id: string }): Game =>
  game({ artwork: `art/${fields.id}.png`, ...fields });
