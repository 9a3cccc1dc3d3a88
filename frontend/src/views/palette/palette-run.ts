// What activating a row does once the palette has closed: open a game (a mod's page for a mod),
// show a category, search the games index, open a page, run an action or ask the assistant.

import { storeContext } from "../../client/store-event-recorder";
import type { ShellServices } from "../../shell/services";
import { modSlugOf } from "../../kit/game-rules";
import type { ActionId } from "./palette-entries";
import type { PaletteItem } from "./palette-results";

export interface PaletteCallbacks {
  readonly services: ShellServices;
  /** The shell's sign-out rule (a confirmation while a game runs). */
  signOut(): void;
  /** Asks the assistant. */
  ask(query: string): void;
}

function runAction(id: ActionId, { services, signOut }: PaletteCallbacks): void {
  switch (id) {
    case "theme":
      return services.flipTheme();
    case "sign-in":
      return services.requestSignIn();
    case "sign-out":
      return signOut();
    case "post-idea":
      return services.navigate("ideas", { filter: "post" });
  }
}

function openGame(gameId: string, position: number, { services }: PaletteCallbacks): void {
  const slug = modSlugOf(gameId);
  if (slug !== null) return services.navigate("mods", { game: slug });
  services.client.recorder.open(gameId, storeContext("search", null, position));
  services.navigate("discover", { game: gameId, via: "search" });
}

/** Runs a row other than a recent search; `position` is a game row's place among the game rows. */
export function runItem(
  item: Exclude<PaletteItem, { kind: "recent" }>,
  position: number,
  callbacks: PaletteCallbacks,
): void {
  const { services } = callbacks;
  switch (item.kind) {
    case "ask":
      return callbacks.ask(item.query);
    case "action":
      return runAction(item.entry.id, callbacks);
    case "game":
      return openGame(item.game.id, position, callbacks);
    case "category":
      return services.navigate("discover", { tag: item.category.tag });
    case "page":
      return services.navigate(item.entry.page);
    case "search":
      return services.navigate("discover", { query: item.query });
  }
}
