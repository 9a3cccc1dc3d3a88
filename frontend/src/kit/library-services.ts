// What every library surface (the library and downloads pages, the settings sections of this computer)
// takes from the shell: the client, the snapshot, whether the library can act now, and one way to run
// a game's action through the page's action runner.

import type { GameAction } from "../client/desktop-client";
import { storeContext } from "../client/store-event-recorder";
import type { Management } from "../native/records";
import { canManageLibrary } from "../shell/header-model";
import { useShell } from "../shell/services";
import type { DownloadEntry, GameEntry } from "../session/library-lists";

/** What the library's button rules read of the page (library-rules.ts). */
export interface ActionContext {
  /** Connected and the library not being moved. */
  readonly available: boolean;
  /** Games can be installed and launched in this build. */
  readonly gamesInBuild: boolean;
  readonly canLaunch: boolean;
  readonly busy: boolean;
  readonly downloads: readonly DownloadEntry[];
}

export function useLibraryServices() {
  const shell = useShell();
  const { client, snapshot } = shell;
  const connected = snapshot.connection === "connected";
  const available = canManageLibrary(snapshot);
  const busy = shell.busyId !== null;
  const context: ActionContext = {
    available,
    gamesInBuild: client.capabilities.games,
    canLaunch: client.capabilities.play,
    busy,
    downloads: snapshot.downloads,
  };

  /** Runs one game's action under the game's id; its failure shows in the page's error notice. */
  async function gameAction(game: Pick<GameEntry, "id" | "title" | "artwork">, action: GameAction): Promise<void> {
    await shell.runAction(game.id, () =>
      client.gameAction(game.id, action, { title: game.title, artwork: game.artwork }),
    );
  }
  async function manage(key: string, action: Management): Promise<void> {
    await shell.runAction(key, () => client.manageLibrary(action));
  }
  /** Starts the chosen program: the choice first, then play. */
  async function chooseProgram(game: GameEntry, program: string): Promise<void> {
    await shell.runAction(game.id, async () => {
      await client.manageLibrary({ kind: "choose_program", game_id: game.id, program });
      await client.gameAction(game.id, "play", { title: game.title, artwork: game.artwork });
    });
  }
  /** A game opened from a library list, recorded with the list and its place in it. */
  function recordOpen(gameId: string, list: string, position: number): void {
    client.recorder.open(gameId, storeContext("library", list, position));
  }
  function recordArrive(gameId: string, list: string, position: number): void {
    client.recorder.arrive(gameId, storeContext("library", list, position));
  }

  return {
    shell,
    client,
    snapshot,
    connected,
    available,
    busy,
    context,
    player: snapshot.player,
    gameAction,
    manage,
    chooseProgram,
    recordOpen,
    recordArrive,
  };
}

export type LibraryServices = ReturnType<typeof useLibraryServices>;
