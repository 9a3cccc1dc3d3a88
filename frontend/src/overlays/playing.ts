// "A game is playing": a game of the library is starting or running. Updates wait for it, and the
// quit and sign-out confirmations name it.

import type { PageSnapshot } from "../session/snapshot";

export function playingGame(snapshot: Pick<PageSnapshot, "games">): string | null {
  const game = snapshot.games.find((entry) => entry.state === "starting" || entry.state === "running");
  return game ? game.title || game.id : null;
}
