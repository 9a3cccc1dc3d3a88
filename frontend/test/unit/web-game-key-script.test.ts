import { readFileSync } from "node:fs";
import { join } from "node:path";
import { runInNewContext } from "node:vm";
import { describe, expect, it } from "vitest";

const KEY_SCRIPT = join(import.meta.dirname, "..", "..", "..", "ui", "src", "native", "web_game", "key_script.js");

interface KeyPress {
  key: string;
  ctrlKey?: boolean;
  metaKey?: boolean;
  shiftKey?: boolean;
  repeat?: boolean;
}

/** A game window: the key script installed over a recording bridge, beside the game's own listener. */
function gameWindow(invoke: ((command: string, args: unknown) => unknown) | undefined) {
  const calls: unknown[] = [];
  const listeners: { listener: (event: unknown) => void; capture: boolean }[] = [];
  const win: Record<string, unknown> = {
    addEventListener: (type: string, listener: (event: unknown) => void, capture?: boolean) => {
      if (type === "keydown") listeners.push({ listener, capture: capture === true });
    },
    Promise,
  };
  win.window = win;
  if (invoke) {
    win.__ORLUME__ = {
      invoke: (command: string, args: unknown) => {
        calls.push({ command, args });
        return invoke(command, args);
      },
    };
  }
  runInNewContext(readFileSync(KEY_SCRIPT, "utf8"), win);
  const gameSaw: string[] = [];
  win.addEventListener = undefined;
  listeners.push({ listener: (event) => gameSaw.push((event as KeyPress).key), capture: false });
  const press = (key: KeyPress) => {
    let prevented = false;
    let stopped = false;
    const event = {
      ...key,
      preventDefault: () => (prevented = true),
      stopPropagation: () => (stopped = true),
      stopImmediatePropagation: () => (stopped = true),
    };
    // Capture-phase listeners first, as the browser calls them.
    for (const { listener } of [...listeners].sort((a, b) => Number(b.capture) - Number(a.capture))) {
      if (!stopped) listener(event);
    }
    return { prevented, stopped };
  };
  return { calls, press, gameSaw, listeners };
}

describe("the game window's key script", () => {
  it.each([
    { press: { key: "Escape" }, action: "exit_fullscreen", prevented: false },
    { press: { key: "F11" }, action: "toggle_fullscreen", prevented: true },
    { press: { key: "w", ctrlKey: true }, action: "close", prevented: true },
    { press: { key: "W", ctrlKey: true, shiftKey: true }, action: "close", prevented: true },
    { press: { key: "w", metaKey: true }, action: "close", prevented: true },
    { press: { key: "w" }, action: null, prevented: false },
    { press: { key: "q", ctrlKey: true }, action: null, prevented: false },
    { press: { key: "F11", repeat: true }, action: null, prevented: false },
    { press: { key: "Escape", repeat: true }, action: null, prevented: false },
  ])("$press.key (ctrl $press.ctrlKey, repeat $press.repeat) asks for $action", ({ press, action, prevented }) => {
    const game = gameWindow(() => Promise.resolve(null));
    const outcome = game.press(press);
    expect(game.calls).toEqual(action ? [{ command: "desktop_web_game_window", args: { action } }] : []);
    expect(outcome.prevented).toBe(prevented);
    expect(outcome.stopped).toBe(false);
    expect(game.gameSaw).toEqual([press.key]);
  });

  it("listens in the capture phase so it sees a key before the game", () => {
    const game = gameWindow(() => Promise.resolve(null));
    expect(game.listeners.filter((l) => l.capture)).toHaveLength(1);
  });

  it("ignores a refused or failing call", async () => {
    const rejecting = gameWindow(() => Promise.reject(new Error("Game closed")));
    expect(() => rejecting.press({ key: "F11" })).not.toThrow();
    const throwing = gameWindow(() => {
      throw new Error("gone");
    });
    expect(() => throwing.press({ key: "Escape" })).not.toThrow();
    await new Promise((resolve) => setTimeout(resolve, 0));
  });

  it("does nothing on a page without the bridge", () => {
    const game = gameWindow(undefined);
    expect(game.listeners).toHaveLength(1);
    expect(game.press({ key: "F11" }).prevented).toBe(false);
  });
});
