// Keyboard and mouse shortcuts of the shell, decided from the event alone so the rules read as a table.

export type Shortcut = "back" | "forward" | "fullscreen" | "quit";

export interface KeyPress {
  readonly key: string;
  readonly altKey: boolean;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly shiftKey: boolean;
  /** The press happened in a text field (Alt+arrows then belong to the field). */
  readonly inTextField: boolean;
}

export function keyShortcut(press: KeyPress, mac: boolean): Shortcut | null {
  if (press.metaKey && press.key === "[") return "back";
  if (press.metaKey && press.key === "]") return "forward";
  if (press.altKey && !press.inTextField && !press.ctrlKey && !press.metaKey) {
    if (press.key === "ArrowLeft") return "back";
    if (press.key === "ArrowRight") return "forward";
  }
  if (mac) return null;
  const modified = press.altKey || press.ctrlKey || press.metaKey || press.shiftKey;
  if (press.key === "F11" && !modified) return "fullscreen";
  if (press.ctrlKey && !press.altKey && !press.metaKey && !press.shiftKey && press.key.toLowerCase() === "q")
    return "quit";
  return null;
}

/** Mouse buttons 3 and 4 (the side buttons) go back and forward on release. */
export function mouseShortcut(button: number): Shortcut | null {
  return button === 3 ? "back" : button === 4 ? "forward" : null;
}

export function isTextField(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable || target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement)
    return true;
  if (!(target instanceof HTMLInputElement)) return false;
  return !["button", "checkbox", "radio", "submit", "reset", "range", "color", "file", "image"].includes(target.type);
}

export function installShortcuts(act: (shortcut: Shortcut) => void, mac: boolean, win: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    const shortcut = keyShortcut({ ...pick(event), inTextField: isTextField(event.target) }, mac);
    if (!shortcut) return;
    event.preventDefault();
    act(shortcut);
  };
  const onMouseUp = (event: MouseEvent) => {
    const shortcut = mouseShortcut(event.button);
    if (!shortcut) return;
    event.preventDefault();
    act(shortcut);
  };
  win.addEventListener("keydown", onKey);
  win.addEventListener("mouseup", onMouseUp);
  return () => {
    win.removeEventListener("keydown", onKey);
    win.removeEventListener("mouseup", onMouseUp);
  };
}

function pick(event: KeyboardEvent) {
  const { key, altKey, ctrlKey, metaKey, shiftKey } = event;
  return { key, altKey, ctrlKey, metaKey, shiftKey };
}
