import { describe, expect, it } from "vitest";
import { opensSignIn } from "../../src/shell/navigation";
import {
  currentRoute,
  DEFAULT_ROUTE,
  INITIAL_STACK,
  move,
  push,
  routeTo,
  STACK_LIMIT,
  type PageStack,
} from "../../src/shell/route";

const pushed = (count: number, from: PageStack = INITIAL_STACK) => {
  let stack = from;
  for (let n = 1; n <= count; n += 1) stack = push(stack, routeTo("discover", { game: `game_${n}` }));
  return stack;
};

describe("the page stack", () => {
  it("starts as one default route", () => {
    expect(currentRoute(INITIAL_STACK)).toEqual({
      page: "home",
      game: null,
      tag: "",
      query: "",
      platform: "",
      filter: "",
    });
  });

  it("builds a route from the default, then the parameters, then the page", () => {
    expect(routeTo("discover", { query: "sky", via: "search" })).toEqual({
      ...DEFAULT_ROUTE,
      page: "discover",
      query: "sky",
      via: "search",
    });
  });

  it("keeps the last 50 routes after 51 navigations; 49 steps back reach the oldest and a 50th does nothing", () => {
    let stack = pushed(51);
    expect(stack.entries).toHaveLength(STACK_LIMIT);
    expect(currentRoute(stack).game).toBe("game_51");
    for (let n = 0; n < 49; n += 1) stack = move(stack, -1);
    expect(currentRoute(stack).game).toBe("game_2");
    expect(move(stack, -1)).toBe(stack);
  });

  it("drops the forward entries when it navigates after going back", () => {
    let stack = move(move(pushed(4), -1), -1);
    expect(currentRoute(stack).game).toBe("game_2");
    stack = push(stack, routeTo("library"));
    expect(stack.entries.map((route) => route.game ?? route.page)).toEqual(["home", "game_1", "game_2", "library"]);
    expect(move(stack, 1)).toBe(stack);
  });

  it("moves forward again after going back", () => {
    const stack = move(move(pushed(3), -1), 1);
    expect(currentRoute(stack).game).toBe("game_3");
  });
});

describe("navigating to the account page", () => {
  const account = (status: string, player: boolean) =>
    ({
      revision: 1,
      status,
      player: player ? { userId: "p", name: "Ada", handle: "ada" } : null,
      problem: null,
    }) as never;
  it.each([
    ["signed_out", false, true],
    ["error", false, true],
    ["sign_out_failed", false, false],
    ["signed_in", true, false],
  ])("with status %s and a player: %s opens the sign-in dialog: %s", (status, player, opens) => {
    expect(opensSignIn("account", account(status, player))).toBe(opens);
  });
  it("never opens the sign-in dialog for another page", () => {
    expect(opensSignIn("library", account("signed_out", false))).toBe(false);
  });
});
