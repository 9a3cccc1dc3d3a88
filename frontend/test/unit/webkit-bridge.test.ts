import { readFileSync } from "node:fs";
import { join } from "node:path";
import { runInNewContext } from "node:vm";
import { describe, expect, it } from "vitest";
import { BRIDGE_MISSING, createWebkitBridge } from "../../src/native/webkit-bridge";

const BRIDGE_SCRIPT = join(import.meta.dirname, "..", "..", "..", "platform", "gtk", "bridge", "bridge.js");

/** A window with the backend's bridge script installed over a recording message handler. */
function windowWithBridge(answer: (command: string, args: unknown) => [ok: boolean, value: unknown]) {
  const posted: string[] = [];
  const win: Record<string, unknown> = {
    webkit: {
      messageHandlers: {
        orlume: {
          postMessage: async (text: string) => {
            posted.push(text);
            const [, command = "", ...rest] = text.split("\n");
            const [ok, value] = answer(command, JSON.parse(rest.join("\n")));
            return (ok ? "1" : "0") + JSON.stringify(value);
          },
        },
      },
    },
    document: { hasFocus: () => true, visibilityState: "visible" },
    navigator: { onLine: true },
    console,
  };
  win.window = win;
  win.top = win;
  const source = readFileSync(BRIDGE_SCRIPT, "utf8")
    .replaceAll("@ORLUME_BRIDGE_TOKEN@", "token")
    .replaceAll("@ORLUME_BRIDGE_HANDLER@", "orlume");
  runInNewContext(source, win);
  const installed = win.__ORLUME__ as { receive(kind: string, key: unknown, payload: string): void };
  return { bridge: createWebkitBridge(win as unknown as Window & typeof globalThis), posted, installed };
}

describe("the WebKitGTK adapter over the backend's bridge script", () => {
  it("sends the command and its arguments, a channel written by its id", async () => {
    const { bridge, posted } = windowWithBridge(() => [true, null]);
    const channel = bridge.channel(() => undefined);
    await bridge.invoke("desktop_connect", { onStatus: channel });
    expect(posted).toEqual([`token\ndesktop_connect\n{"onStatus":"__CHANNEL__:${channel.id}"}`]);
  });
  it("resolves with the answer and rejects with the error value unchanged", async () => {
    const { bridge } = windowWithBridge((command) =>
      command === "desktop_open_website"
        ? [false, { code: "invalid_args", message: "This page isn’t available" }]
        : [true, "https://orlume.games/g/sky"],
    );
    await expect(bridge.invoke("desktop_game_link", { game: "sky" })).resolves.toBe("https://orlume.games/g/sky");
    await expect(bridge.invoke("desktop_open_website", { destination: 1 })).rejects.toEqual({
      code: "invalid_args",
      message: "This page isn’t available",
    });
  });
  it("delivers channel messages in order and event payloads to listeners until unlistened", async () => {
    const { bridge, installed } = windowWithBridge(() => [true, null]);
    const messages: unknown[] = [];
    const channel = bridge.channel((message) => messages.push(message));
    installed.receive("c", channel.id, '{"state":"connecting"}');
    installed.receive("c", channel.id, '{"state":"disconnected"}');
    const payloads: unknown[] = [];
    const unlisten = await bridge.listen("desktop-link", (payload) => payloads.push(payload));
    installed.receive("e", "desktop-link", "null");
    installed.receive("e", "desktop-update", '{"version":"2"}');
    unlisten();
    installed.receive("e", "desktop-link", "null");
    expect(messages).toEqual([{ state: "connecting" }, { state: "disconnected" }]);
    expect(payloads).toEqual([null]);
  });
  it("fails every call with a sentence when no bridge is installed", async () => {
    const bridge = createWebkitBridge({ document: {}, navigator: {} } as unknown as Window & typeof globalThis);
    await expect(bridge.invoke("desktop_quit", {})).rejects.toBe(BRIDGE_MISSING);
  });
});
