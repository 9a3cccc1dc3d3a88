// Presentation preferences (theme and library view), kept in local storage.

import { readStoredJson, writeStored } from "./storage";

export const PRESENTATION_KEY = "orlume-desktop-presentation-v1";

export type ThemePreference = "light" | "dark" | "system";
export type LibraryView = "grid" | "list";

export interface Presentation {
  readonly theme: ThemePreference;
  readonly view: LibraryView;
}

export const DEFAULT_PRESENTATION: Presentation = Object.freeze({ theme: "system", view: "grid" });

export const PRESENTATION_SAVE_FAILED = "Your appearance preference could not be saved on this device.";

/** Reads one stored value; each member falls back on its own, anything unreadable gives the defaults. */
export function parsePresentation(value: unknown): Presentation {
  if (value === null || typeof value !== "object" || Array.isArray(value)) return DEFAULT_PRESENTATION;
  const { theme, view } = value as Record<string, unknown>;
  return {
    theme: theme === "light" || theme === "dark" ? theme : "system",
    view: view === "list" ? "list" : "grid",
  };
}

export function readPresentation(): Presentation {
  return parsePresentation(readStoredJson("local", PRESENTATION_KEY));
}

/** True when the write landed. */
export function writePresentation(presentation: Presentation): boolean {
  return writeStored("local", PRESENTATION_KEY, JSON.stringify({ theme: presentation.theme, view: presentation.view }));
}
