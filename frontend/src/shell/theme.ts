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

/** Sets the data-theme attribute and colour scheme, then reads the computed page background. */
export function applyTheme(theme: EffectiveTheme, doc: Document = document): string {
  const root = doc.documentElement;
  root.dataset.theme = theme;
  root.style.colorScheme = theme;
  return getComputedStyle(root).getPropertyValue("--bg").trim();
}

/** Calls `onChange` whenever the system's colour scheme changes; returns the function that stops it. */
export function watchSystemTheme(onChange: () => void, win: Window = window): () => void {
  const query = win.matchMedia?.(DARK_QUERY);
  if (!query) return () => undefined;
  query.addEventListener("change", onChange);
  return () => query.removeEventListener("change", onChange);
}
