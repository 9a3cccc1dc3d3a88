// The QuillMere installer dialog's decisions, apart from its view: which phases are busy, which
// primary button shows, and when the dialog starts the game by itself. Its records are
// native/mod-records.ts.

import type { InstallerAction, InstallerState, Phase, SteamGame } from "../../native/mod-records";

export type Purpose = "play" | "uninstall";

export const STEAM_TITLES: Readonly<Record<SteamGame, string>> = {
  tf2: "Team Fortress 2",
  source_sdk: "Source SDK Base 2013 Multiplayer",
};

export const UNREACHABLE = "QuillMere could not be reached. Try again.";
export const RECONNECTING = "Reconnecting to the installer…";
export const CHECKING = "Checking your installation…";

const BUSY: ReadonlySet<Phase> = new Set(["checking", "downloading", "installing", "launching", "running", "removing"]);

export function isBusy(state: InstallerState | null): boolean {
  return state !== null && BUSY.has(state.phase);
}

export interface Primary {
  readonly label: string;
  readonly action: InstallerAction;
  /** Whether pressing it lets the dialog start the game again. */
  readonly restart: boolean;
}

const CONTINUE: Primary = { label: "Continue", action: { kind: "check" }, restart: true };

/** The primary button, or null when none shows. */
export function primaryButton(purpose: Purpose, state: InstallerState | null, error: string | null): Primary | null {
  // A first read that failed leaves no state: playing still offers to try again.
  if (state === null) return purpose === "play" && error !== null ? CONTINUE : null;
  if (isBusy(state)) return null;
  if (purpose === "uninstall")
    return state.removable ? { label: "Uninstall", action: { kind: "remove" }, restart: false } : null;
  if (error === null && state.phase === "installed")
    return { label: "Play again", action: { kind: "check" }, restart: true };
  if (error === null && state.phase === "ready")
    return { label: "Install and play", action: { kind: "install" }, restart: true };
  if (error !== null || state.phase === "failed" || state.phase === "needs_prerequisites") return CONTINUE;
  return null;
}

/** Whether the dialog should send "play" now. */
export function shouldAutoPlay(
  purpose: Purpose,
  state: InstallerState | null,
  error: string | null,
  requesting: boolean,
  started: boolean,
) {
  return purpose === "play" && !requesting && error === null && !started && state?.phase === "installed";
}

/** A state that shows the game already starting counts as started. */
export function showsStarted(state: InstallerState): boolean {
  return state.phase === "launching" || state.phase === "running";
}

/** The text of a failed installer request: its message, else the fixed sentence. */
export function failureText(error: unknown): string {
  const text = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  return text.length > 0 ? text : UNREACHABLE;
}
