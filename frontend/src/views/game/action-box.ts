// What the action box offers for a game, from the device, the account and the library: a pure
// function of the page's state, so each library state has one answer to test.

import type { Game } from "../../native/store-records";
import type { WebGame } from "../../native/records";
import type { DownloadEntry, GameEntry } from "../../session/library-lists";
import type { DevicePlatform } from "../../kit/game-rules";
import { isFree } from "../../kit/game-rules";
import { gamePriceText } from "../../kit/game-texts";

export interface ActionInputs {
  readonly game: Game;
  readonly webPlayable: boolean;
  readonly platform: DevicePlatform;
  /** The client can launch installed games here. */
  readonly canLaunch: boolean;
  readonly canPlayWebGames: boolean;
  readonly signedIn: boolean;
  readonly online: boolean;
  readonly entry: GameEntry | null;
  readonly webWindow: WebGame | null;
  readonly download: DownloadEntry | null;
  readonly owned: boolean;
  readonly busy: boolean;
  readonly stopping: boolean;
}

export type PrimaryAction = "play_web" | "play" | "install" | "update" | "sign_in" | "none";

export type ActionBox =
  | { kind: "price_only"; free: boolean }
  | { kind: "signed_out"; label: string; signInTitle: string }
  | { kind: "running"; inLibrary: boolean; label: string; disabled: boolean }
  | { kind: "download"; download: DownloadEntry }
  | {
      kind: "installed";
      entry: GameEntry;
      label: string;
      action: PrimaryAction;
      disabled: boolean;
      problem: string | null;
    }
  | { kind: "get"; inLibrary: boolean; label: string; action: PrimaryAction; disabled: boolean }
  | { kind: "purchase" };

export const isPaid = (game: Game) => game.accessModel === "paid";

export function isNative(inputs: Pick<ActionInputs, "game" | "platform">): boolean {
  return inputs.platform !== null && inputs.game.platforms.includes(inputs.platform);
}

export function isWeb(inputs: Pick<ActionInputs, "game" | "platform" | "webPlayable" | "canPlayWebGames">): boolean {
  return !isNative(inputs) && inputs.game.upcoming !== true && inputs.webPlayable && inputs.canPlayWebGames;
}

const isRunning = (inputs: ActionInputs) =>
  inputs.webWindow !== null || inputs.entry?.state === "running" || inputs.entry?.state === "starting";

/** The price line above the buttons: the price block for a paid game not yet had, "Free to play" for a free one. */
export function showsPriceLine(inputs: ActionInputs): boolean {
  if (inputs.entry?.installed) return false;
  return isPaid(inputs.game) ? !inputs.owned : isFree(inputs.game);
}

function installedBox(inputs: ActionInputs, entry: GameEntry): ActionBox {
  const problem = entry.problem && (entry.state === "ready" || entry.state === "installed") ? entry.problem : null;
  const base = { kind: "installed" as const, entry, problem };
  if (entry.state === "updating") return { ...base, label: updatingText(entry), action: "none", disabled: true };
  if (!inputs.canLaunch) return { ...base, label: "Installed", action: "none", disabled: true };
  const label = entry.updateFailed ? "Retry" : entry.updateRequired ? "Update and play" : "Play";
  return { ...base, label, action: "play", disabled: inputs.busy || !inputs.online };
}

export function updatingText(entry: GameEntry): string {
  return entry.progress === undefined ? "Updating…" : `Updating… ${Math.round(entry.progress)}%`;
}

export function actionBox(inputs: ActionInputs): ActionBox {
  const { game, entry } = inputs;
  const web = isWeb(inputs);
  const running = isRunning(inputs);
  if (!isNative(inputs) && !web && !running) return { kind: "price_only", free: isFree(game) };
  if (!inputs.signedIn) {
    if (isPaid(game))
      return { kind: "signed_out", label: `Buy ${gamePriceText(game)}`, signInTitle: "Sign in to buy this" };
    return { kind: "signed_out", label: web ? "Play" : "Install game", signInTitle: "Sign in to play" };
  }
  if (running) {
    return {
      kind: "running",
      inLibrary: inputs.owned && !entry?.installed,
      label: inputs.stopping ? "Stopping…" : "Stop",
      disabled: inputs.stopping || inputs.busy || !inputs.online,
    };
  }
  if (inputs.download) return { kind: "download", download: inputs.download };
  if (entry?.installed) return installedBox(inputs, entry);
  if (!isPaid(game) || inputs.owned) {
    const label = web ? (inputs.busy ? "Opening game…" : "Play") : inputs.busy ? "Starting download…" : "Install game";
    return {
      kind: "get",
      inLibrary: inputs.owned,
      label,
      action: web ? "play_web" : "install",
      disabled: inputs.busy || !inputs.online,
    };
  }
  return { kind: "purchase" };
}
