// The palette's keys, decided from the press alone: the page-wide shortcuts that open and close it,
// and the keys that move through and use its rows.

export interface PaletteKeyPress {
  readonly key: string;
  readonly altKey: boolean;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly shiftKey: boolean;
}

/** Cmd+K or Ctrl+K toggles the palette; "/" opens it from outside any text field. */
export function paletteShortcut(press: PaletteKeyPress, open: boolean, inTextField: boolean): "toggle" | "open" | null {
  if ((press.ctrlKey || press.metaKey) && !press.altKey && press.key.toLowerCase() === "k") return "toggle";
  const plain = !press.altKey && !press.ctrlKey && !press.metaKey;
  if (press.key === "/" && plain && !open && !inTextField) return "open";
  return null;
}

export type RowKey = "next" | "previous" | "activate" | "escape";

export function rowKey(press: PaletteKeyPress): RowKey | null {
  const ctrlOnly = press.ctrlKey && !press.altKey && !press.metaKey;
  if (press.key === "ArrowDown" || (ctrlOnly && press.key.toLowerCase() === "n")) return "next";
  if (press.key === "ArrowUp" || (ctrlOnly && press.key.toLowerCase() === "p")) return "previous";
  if (press.key === "Enter") return "activate";
  if (press.key === "Escape") return "escape";
  return null;
}

/** The index one step on, wrapping at both ends; 0 when there is nothing to select. */
export function stepped(index: number, count: number, step: 1 | -1): number {
  return count === 0 ? 0 : (index + step + count) % count;
}
