import type { Game } from "../../src/native/store-records";

/** A game record with the required members, the rest from `fields`. */
export function game(fields: Partial<Game> & { id: string }): Game {
  return { title: fields.id, subtitle: "", description: "", tags: [], platforms: [], accessModel: "paid", ...fields };
}

export const usd = (baseMinor: number, finalMinor: number, discountPercent = 0) => ({
  currency: "USD",
  baseMinor,
  finalMinor,
  discountPercent,
  purchasable: true,
});

export const withArt = (fields: Partial<Game> & { id: string }): Game =>
  game({ artwork: `art/${fields.id}.png`, ...fields });
