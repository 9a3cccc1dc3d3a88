import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import type { CatalogPage, Game } from "../../src/native/store-records";
import { priceBlockText } from "../../src/kit/game-texts";
import { declaredRecordProblems } from "./declared-records";

// The stand-in daemon's demo catalogue, whose games every catalogue page, front-page row and
// discovery queue of the demo passes on whole.
const DEMO = join(import.meta.dirname, "..", "..", "..", "stand-in-daemon", "data", "catalog.json");
const page = (JSON.parse(readFileSync(DEMO, "utf8")) as { states: [{ page: CatalogPage }] }).states[0].page;

describe("the stand-in daemon's demo catalogue", () => {
  it("holds the catalogue page and every game as the page declares them", () => {
    expect(page.items.length).toBeGreaterThanOrEqual(60);
    expect(declaredRecordProblems(page, "CatalogPage")).toEqual([]);
  });

  it("gives every priced game a price block the page can write", () => {
    const written = page.items
      .filter((game: Game) => game.price)
      .map((game) => ({ id: game.id, block: priceBlockText(game, "en-US") }))
      .filter(({ block }) => !block || /NaN|undefined/.test(`${block.amount} ${block.discount}`));
    expect(written).toEqual([]);
  });
});
