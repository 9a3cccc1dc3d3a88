// Presentation preferences applied to the document and the native window: the effective theme goes on
// the root element, and the window takes the computed page background through `setTheme`.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import type { DesktopClient } from "../client/desktop-client";
import { PRESENTATION_SAVE_FAILED, readPresentation, writePresentation, type Presentation } from "./presentation";
import { applyTheme, effectiveTheme, systemPrefersDark, THEME_UPDATE_FAILED, watchSystemTheme } from "./theme";

export interface PresentationState {
  readonly presentation: Presentation;
  setPresentation(next: Presentation): void;
  flipTheme(): void;
}

export function usePresentation(
  client: Pick<DesktopClient, "setTheme">,
  showError: (text: string) => void,
): PresentationState {
  const [presentation, setApplied] = useState<Presentation>(readPresentation);
  const [systemDark, setSystemDark] = useState(systemPrefersDark);
  const report = useRef(showError);
  report.current = showError;

  useEffect(() => watchSystemTheme(() => setSystemDark(systemPrefersDark())), []);

  useEffect(() => {
    let mounted = true;
    const background = applyTheme(effectiveTheme(presentation.theme, systemDark));
    client.setTheme(presentation.theme, background).catch(() => {
      if (mounted) report.current(THEME_UPDATE_FAILED);
    });
    return () => {
      mounted = false;
    };
  }, [client, presentation.theme, systemDark]);

  const setPresentation = useCallback((next: Presentation) => {
    setApplied(next);
    // The preference stays applied for the page's life even when it cannot be kept.
    if (!writePresentation(next)) report.current(PRESENTATION_SAVE_FAILED);
  }, []);

  const flipTheme = useCallback(() => {
    setApplied((now) => {
      const dark = effectiveTheme(now.theme, systemPrefersDark()) === "dark";
      const flipped: Presentation = { ...now, theme: dark ? "light" : "dark" };
      if (!writePresentation(flipped)) report.current(PRESENTATION_SAVE_FAILED);
      return flipped;
    });
  }, []);

  return { presentation, setPresentation, flipTheme };
}
