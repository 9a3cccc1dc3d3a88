// The effective theme on the document, and the background colour the native window takes from it.

import type { ThemePreference } from "./presentation";

export type EffectiveTheme = "light" | "dark";

export const THEME_UPDATE_FAILED = "The window appearance could not be updated.";

const DARK_QUERY = "(prefers-color-scheme: dark)";

export function systemPrefersDark(win: Window = window): boolean {
  return win.matchMedia?.(DARK_QUERY).matches ?? false;
}

export function effectiveTheme(preference: ThemePreference, systemDark: boolean): EffectiveTheme {
  return preference === "system" ? (systemDark ? "dark" : "light") : preference;
}

/**
 * Sets the data-theme attribute and colour scheme, then reads the computed page background. A change of
 * theme lands at once: colour transitions are held off while the new colours are computed, so no text
 * passes through an unreadable mix of the old and new colours.
 */
export function applyTheme(theme: EffectiveTheme, doc: Document = document): string {
  const root = doc.documentElement;
  const changing = root.dataset.theme !== undefined && root.dataset.theme !== theme;
  if (changing) root.dataset.themeChanging = "true";
  root.dataset.theme = theme;
  root.style.colorScheme = theme;
  const background = getComputedStyle(root).getPropertyValue("--bg").trim();
  if (changing) {
    void doc.body?.offsetWidth; // computes every element's new colours with transitions held off
    delete root.dataset.themeChanging;
  }
  return background;
}

/** Calls `onChange` whenever the system's colour scheme changes; returns the function that stops it. */
export function watchSystemTheme(onChange: () => void, win: Window = window): () => void {
  const query = win.matchMedia?.(DARK_QUERY);
  if (!query) return () => undefined;
  query.addEventListener("change", onChange);
  return () => query.removeEventListener("change", onChange);
}
