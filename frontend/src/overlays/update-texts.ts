// The self-update texts the player reads, and how a refused restart is read.

import { NativeError } from "../client/native-error";

export const UPDATE_TEXTS = {
  stalled:
    "The updater did not report progress for a while. Restart Orlume Games and try updating again. If it still gets stuck, reinstall from the website.",
  manualTitle: "Update needs a manual install",
  failedTitle: "Update interrupted",
  stalledTitle: "Update looks stuck",
  updating: "Updating Orlume Games",
  newUpdate: "NEW UPDATE",
  manual: "This update could not install itself. Download the latest installer to continue.",
  preparing: "Preparing the update...",
  installing: "Installing update... Orlume Games will restart.",
  failedOnline:
    "Retry the automatic update. If it keeps failing, you can still use the installer. Your current installation is safe.",
  failedOffline:
    "You're offline. Orlume Games will retry automatically when your connection returns. Your current installation is still safe.",
  downloadLatest: "Download latest",
  updateNow: "Update now",
  retry: "Retry update",
  unsupportedTitle: "Update Orlume Games",
  unsupported: "This version of Orlume Games is no longer supported. Update to keep playing.",
  unsupportedButton: "Update",
  notesHeadline: "New Orlume Update",
  notesFooter: "Update now to keep playing with the latest Orlume Games.",
  requiredLabel: "Required update",
  gameRunning: "Close your game first. Orlume Games won’t restart while a game is running.",
  installFailed: "Orlume Games couldn’t install the update. It will try again later.",
} as const;

/** The product website's download page, named in the text shown when the browser does not open. */
export const DOWNLOAD_ADDRESS = "orlume.games/download";

export const BROWSER_TEXT = `Your browser didn’t open. Go to ${DOWNLOAD_ADDRESS}.`;

export function downloadingText(percent: number): string {
  return `Downloading update — ${percent}% complete`;
}

export function releaseNotes(highlights: readonly string[]): string[] {
  return highlights.length === 0
    ? ["A bunch of general improvements"]
    : [...highlights, "And a bunch of general improvements"];
}

function failureCode(error: unknown): string | null {
  if (error instanceof NativeError) return error.code;
  return typeof error === "string" ? error : null;
}

/** A restart refused because a game runs keeps the connection; any other refusal reconnects. */
export function installFailure(error: unknown): { text: string; reconnect: boolean; gameRunning: boolean } {
  const gameRunning = failureCode(error) === "game_running";
  return {
    text: gameRunning ? UPDATE_TEXTS.gameRunning : UPDATE_TEXTS.installFailed,
    reconnect: !gameRunning,
    gameRunning,
  };
}
