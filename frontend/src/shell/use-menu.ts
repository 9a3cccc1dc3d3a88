// A header menu's open state and keyboard: opening moves focus to its first item; the arrow keys,
// Home and End move among its items; Escape closes it and focus returns to its button; Tab, a press
// outside it and a choice close it.

import { useCallback, useLayoutEffect, useRef, useState } from "preact/hooks";

const items = (list: HTMLElement | null) =>
  list
    ? [...list.querySelectorAll<HTMLElement>("[role='menuitem']:not(:disabled)")].filter((item) => item.offsetParent)
    : [];

/** The item a key moves focus to from `current`, or null when the key is not the menu's. */
function target(all: HTMLElement[], current: number, key: string): HTMLElement | null {
  const last = all.length - 1;
  switch (key) {
    case "ArrowDown":
      return all[current >= last ? 0 : current + 1] ?? null;
    case "ArrowUp":
      return all[current <= 0 ? last : current - 1] ?? null;
    case "Home":
      return all[0] ?? null;
    case "End":
      return all[last] ?? null;
    default:
      return null;
  }
}

export function useMenu() {
  const [open, setOpen] = useState(false);
  const anchor = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  // Which item takes focus when the menu opens: the first, or the last (ArrowUp on the button).
  const entry = useRef<"first" | "last">("first");

  // Listening from the render that opens the menu: an Escape or press right after is never missed.
  useLayoutEffect(() => {
    if (!open) return;
    const all = items(list.current);
    (entry.current === "last" ? all.at(-1) : all[0])?.focus();
    const onPress = (event: MouseEvent) => {
      if (!anchor.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") {
        setOpen(false);
        button.current?.focus();
      } else if (event.key === "Tab") setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey);
    };
  }, [open]);

  const toggle = useCallback(() => {
    entry.current = "first";
    setOpen((now) => !now);
  }, []);
  /** The button's keys: the down and up arrows open the menu at its first or last item. */
  const onButtonKey = useCallback((event: KeyboardEvent) => {
    if (event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
    event.preventDefault();
    entry.current = event.key === "ArrowUp" ? "last" : "first";
    setOpen(true);
  }, []);
  /** The menu's keys: arrows, Home and End move focus among its items. */
  const onMenuKey = useCallback((event: KeyboardEvent) => {
    const all = items(list.current);
    const next = target(all, all.indexOf(document.activeElement as HTMLElement), event.key);
    if (!next) return;
    event.preventDefault();
    next.focus();
  }, []);
  /** Closes the menu, then runs the choice. */
  const choose = useCallback((action: () => void) => {
    setOpen(false);
    action();
  }, []);
  return { open, toggle, choose, anchor, button, list, onButtonKey, onMenuKey };
}
