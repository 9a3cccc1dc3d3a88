// What this computer can do, derived from the library target of the last "connected" status.

import type { PasswordReset } from "../native/records";

export interface Capabilities {
  readonly games: true;
  readonly downloads: true;
  readonly authentication: true;
  play: boolean;
  platform: "macos" | "windows" | null;
  intelMac: boolean;
  passwordReset?: PasswordReset["kind"];
}

export function createCapabilities(): Capabilities {
  return { games: true, downloads: true, authentication: true, play: false, platform: null, intelMac: false };
}

/** Changes the record in place: views hold the live object. */
export function applyTarget(capabilities: Capabilities, target: unknown): void {
  capabilities.play = target === "macos-arm64" || target === "windows-amd64";
  capabilities.platform = target === "macos-arm64" ? "macos" : target === "windows-amd64" ? "windows" : null;
  capabilities.intelMac = target === "macos-amd64";
}

export function clearTarget(capabilities: Capabilities): void {
  applyTarget(capabilities, null);
}
