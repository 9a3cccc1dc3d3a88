// The page-drawn window frame: the framework's window calls for the current window, and the header's
// drag region (a press on the region, not on a control inside it, moves the window; a double click
// maximizes or restores).

import type { NativeBridge } from "../native/bridge";

export type FramePlatform = "macos" | "windows";

export interface FrameState {
  readonly fullscreen: boolean;
  readonly maximized: boolean;
}

export const INITIAL_FRAME_STATE: FrameState = Object.freeze({ fullscreen: false, maximized: false });

export interface WindowFrame {
  readonly platform: FramePlatform;
  /** Reports the state at once and after every window resize; returns the function that stops it. */
  onState(callback: (state: FrameState) => void): () => void;
  minimize(): Promise<void>;
  toggleMaximize(): Promise<void>;
  close(): Promise<void>;
}

export const DRAG_REGION_ATTRIBUTE = "data-drag-region";

export function framePlatform(userAgent: string): FramePlatform {
  return userAgent.includes("Mac") ? "macos" : "windows";
}

/** Whether the platform gives the native menu its Ctrl+Q and F11 (macOS) or the page handles them. */
export function isMacPlatform(userAgent: string): boolean {
  return ["Mac", "iPhone", "iPad"].some((name) => userAgent.includes(name));
}

export function createWindowFrame(bridge: NativeBridge, win: Window = window): WindowFrame {
  // Framework window calls answer outside the page's error model; a failure leaves the frame as it was.
  const call = (command: string) =>
    bridge.invoke(`plugin:window|${command}`, {}).then(
      () => undefined,
      () => undefined,
    );
  const ask = (command: string) =>
    bridge.invoke(`plugin:window|${command}`, {}).then(
      (value) => value === true,
      () => false,
    );

  return {
    platform: framePlatform(win.navigator.userAgent),
    onState(callback) {
      let stopped = false;
      let asked = 0;
      const report = async () => {
        const turn = ++asked;
        const [fullscreen, maximized] = await Promise.all([ask("is_fullscreen"), ask("is_maximized")]);
        if (!stopped && turn === asked) callback({ fullscreen, maximized });
      };
      void report();
      win.addEventListener("resize", report);
      return () => {
        stopped = true;
        win.removeEventListener("resize", report);
      };
    },
    minimize: () => call("minimize"),
    toggleMaximize: () => call("toggle_maximize"),
    close: () => call("close"),
  };
}

const INTERACTIVE = "a, button, input, select, textarea, summary, [role='button'], [role='menu'], [contenteditable]";

/** The drag region under a primary press, or null when the press is outside one or on a control. */
function dragRegionOf(event: MouseEvent): Element | null {
  const target = event.target instanceof Element ? event.target : null;
  if (!target || event.button !== 0 || target.closest(INTERACTIVE)) return null;
  const region = target.closest(`[${DRAG_REGION_ATTRIBUTE}]`);
  if (!region) return null;
  // "deep": the whole subtree drags; any other value only the element itself.
  return region.getAttribute(DRAG_REGION_ATTRIBUTE) === "deep" || region === target ? region : null;
}

/** Installs the drag-region handling on the document; returns the function that removes it. */
export function installDragRegions(bridge: NativeBridge, doc: Document = document): () => void {
  const onDown = (event: MouseEvent) => {
    if (!dragRegionOf(event)) return;
    const command = event.detail === 2 ? "internal_toggle_maximize" : "start_dragging";
    bridge.invoke(`plugin:window|${command}`, {}).catch(() => undefined);
  };
  doc.addEventListener("mousedown", onDown);
  return () => doc.removeEventListener("mousedown", onDown);
}
