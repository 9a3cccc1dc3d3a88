// A header menu's open state: it closes on a press outside it, on Escape (focus returns to its button)
// and on a choice.

import { useCallback, useLayoutEffect, useRef, useState } from "preact/hooks";

export function useMenu() {
  const [open, setOpen] = useState(false);
  const anchor = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);

  // Listening from the render that opens the menu: an Escape or press right after is never missed.
  useLayoutEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!anchor.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      setOpen(false);
      button.current?.focus();
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey);
    };
  }, [open]);

  const toggle = useCallback(() => setOpen((now) => !now), []);
  /** Closes the menu, then runs the choice. */
  const choose = useCallback((action: () => void) => {
    setOpen(false);
    action();
  }, []);
  return { open, toggle, choose, anchor, button };
}
