import { describe, expect, it } from "vitest";
import type { Game } from "../../src/native/store-records";
import type { GameDetail } from "../../src/views/game/game-records";
import { resolveGames } from "../../src/views/library/resolve-games";
import { CATALOG, pageOf } from "../fakes/fake-store";

const LISTED = CATALOG.filter((game) => game.id !== "game-ember");
const EMBER = CATALOG.find((game) => game.id === "game-ember") as Game;

/** Catalogue pages of two games without Ember, and the detail record the game page reads for any game. */
function sources(detail: (id: string) => GameDetail) {
  const asked: string[] = [];
  return {
    asked,
    catalog: async (cursor: string | null) => pageOf(LISTED, cursor, 2),
    gameDetail: async (id: string) => {
      asked.push(id);
      return detail(id);
    },
  };
}

const asDetail = (id: string): GameDetail => {
  const game = CATALOG.find((candidate) => candidate.id === id);
  if (!game) throw new Error("not_found");
  return {
    game,
    webPlayable: false,
    credits: null,
    trailers: [],
    likes: null,
    updates: [],
    comments: null,
    rating: null,
    plays: null,
    moreFrom: null,
  };
};

describe("resolving library game ids to catalogue games", () => {
  const cases: {
    why: string;
    ids: string[];
    player: string | null;
    detail?: (id: string) => GameDetail;
    titles: string[];
    asked: string[];
  }[] = [
    {
      why: "games on the first pages come from the catalogue",
      ids: ["game-orbit", "game-lantern"],
      player: "p",
      titles: ["Orbit Drift", "Lantern Keeper"],
      asked: [],
    },
    {
      why: "a game beyond the catalogue pages comes from its detail's game",
      ids: ["game-ember", "game-orbit"],
      player: "p",
      titles: [EMBER.title, "Orbit Drift"],
      asked: ["game-ember"],
    },
    { why: "without a player no detail is read", ids: ["game-ember"], player: null, titles: [], asked: [] },
    {
      why: "a detail of another game is dropped",
      ids: ["game-ember"],
      player: "p",
      detail: () => asDetail("game-orbit"),
      titles: [],
      asked: ["game-ember"],
    },
    {
      why: "a failed detail read is ignored",
      ids: ["game-ember", "game-nothing"],
      player: "p",
      titles: [EMBER.title],
      asked: ["game-ember", "game-nothing"],
    },
  ];
  it.each(cases)("$why", async ({ ids, player, detail, titles, asked }) => {
    const world = sources(detail ?? asDetail);
    const games = await resolveGames(world, ids, player);
    expect(games.map((game) => game.title)).toEqual(titles);
    expect(world.asked).toEqual(asked);
  });
});
