// The library on this computer: installs, downloads and launches, library management, desktop
// preferences, web games and private test versions.

import type { ArgsOf } from "../native/commands";
import type { DesktopPreferences, DesktopPreferencesChanges, Json, LibraryAction, Management } from "../native/records";
import type { ClientCore } from "./core";
import { acquisitionFailure, withText } from "./failures";
import { GUARDS } from "./guards";
import { NativeError } from "./native-error";
import { OPERATION_TEXTS } from "./texts";

export type GameAction = "repair" | "play" | "stop" | "update" | "uninstall" | "install";

/** What the download queue asks of one download. */
export type DownloadAction = "pause" | "resume" | "retry" | "cancel" | "prioritize";

export interface GameActionDetails {
  title?: string | null;
  artwork?: string | null;
}

const WEB_GAME_TEXTS: Readonly<Record<string, string>> = {
  sign_in_required: "Sign in again to play this game.",
  forbidden: "This game is not available for your account.",
  not_found: "This game has no web version available to play here.",
  invalid_request: "This game has no web version available to play here.",
};

export function libraryOperations({ session, call, forPlayer }: ClientCore) {
  const download = (gameId: string, action: LibraryAction): Promise<null> =>
    call("desktop_download", { gameId, action }).catch(acquisitionFailure("desktop_download"));
  return {
    async gameAction(gameId: string, action: GameAction, details: GameActionDetails = {}): Promise<null> {
      if (action === "install") {
        const known = session.snapshot.games.find((game) => game.id === gameId);
        const title = details.title || known?.title || gameId;
        return call("desktop_install", { gameId, title, artwork: details.artwork ?? null }).catch(
          acquisitionFailure("desktop_install"),
        );
      }
      if ((action === "play" || action === "stop") && !session.capabilities.play) {
        throw new NativeError({
          command: "desktop_download",
          code: null,
          message: OPERATION_TEXTS.noLaunching,
          reason: "no play capability",
          unexpected: false,
        });
      }
      return download(gameId, action);
    },
    /** The native side refuses an action outside `DownloadAction` with its argument error. */
    downloadAction(gameId: string, action: DownloadAction | (string & {})): Promise<null> {
      return download(gameId, action as LibraryAction);
    },
    manageLibrary(action: Management): Promise<null> {
      return call("desktop_manage_library", { action }).catch(acquisitionFailure("desktop_manage_library"));
    },
    /** Fails with the native sentence, shown as it comes. */
    moveLibrary(): Promise<null> {
      return call("desktop_move_library", {});
    },
    /** Reads the desktop preferences with no changes (null), else changes them; fails with the native sentence. */
    desktopPreferences(changes: DesktopPreferencesChanges | null): Promise<DesktopPreferences> {
      return call("desktop_preferences", { changes });
    },
    playWebGame(player: string, gameId: string): Promise<null> {
      return call("desktop_play_web_game", { playerId: player, gameId }).catch(
        withText("desktop_play_web_game", (form) => WEB_GAME_TEXTS[form] ?? OPERATION_TEXTS.webGameFallback),
      );
    },
    stopWebGame(player: string, gameId: string, windowId: string): Promise<null> {
      return call("desktop_stop_web_game", { playerId: player, gameId, windowId });
    },
    privateJoin(requestId: number, player: string) {
      return forPlayer("desktop_private_join", GUARDS.full, { requestId, playerId: player });
    },
    privateClose(requestId: number): Promise<null> {
      return call("desktop_private_close", { requestId });
    },
    privateInstall(requestId: number, player: string): Promise<null> {
      return forPlayer("desktop_private_install", GUARDS.full, { requestId, playerId: player }, []).catch(
        acquisitionFailure("desktop_private_install"),
      );
    },
    privateAction(
      player: string,
      gameId: string,
      releaseId: string,
      action: ArgsOf<"desktop_private_download">["action"],
    ): Promise<null> {
      return forPlayer(
        "desktop_private_download",
        GUARDS.full,
        { playerId: player, gameId, releaseId, action },
        [],
      ).catch(acquisitionFailure("desktop_private_download"));
    },
  };
}

export type LibraryOperations = ReturnType<typeof libraryOperations>;
