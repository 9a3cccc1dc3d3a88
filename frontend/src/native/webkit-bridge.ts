// The WebKitGTK adapter: the page side of the bridge script that the GTK backend installs at document
// start (platform/gtk/bridge/bridge.js). That script owns the wire format (token, command and argument
// JSON per message; "1"/"0" answers; channels written as "__CHANNEL__:<id>") and exposes
// `window.__ORLUME__` with invoke, channel, listen and receive. This adapter types it as a NativeBridge.
// Application identity comes from the framework commands "plugin:app|name", "plugin:app|version" and
// "plugin:app|identifier".

import type { AppIdentity, Channel, HostState, NativeBridge } from "./bridge";

export const BRIDGE_GLOBAL = "__ORLUME__";
export const CHANNEL_PREFIX = "__CHANNEL__:";

interface InstalledChannel {
  readonly id: number;
  close(): void;
  toJSON(): string;
}

/** What the backend's bridge script offers. */
export interface InstalledBridge {
  invoke(command: string, args: unknown): Promise<unknown>;
  channel(onMessage: (message: unknown) => void): InstalledChannel;
  listen(event: string, handler: (event: { event: string; payload: unknown }) => void): () => void;
}

export const BRIDGE_MISSING = "The desktop app’s bridge is not available";

export function browserHost(win: Window & typeof globalThis): HostState {
  return {
    isFocused: () => win.document.hasFocus(),
    isVisible: () => win.document.visibilityState === "visible",
    isOnline: () => win.navigator.onLine,
    watch(onChange) {
      const names = ["focus", "blur", "online", "offline"] as const;
      for (const name of names) win.addEventListener(name, onChange);
      win.document.addEventListener("visibilitychange", onChange);
      return () => {
        for (const name of names) win.removeEventListener(name, onChange);
        win.document.removeEventListener("visibilitychange", onChange);
      };
    },
    writeClipboard: (text) => win.navigator.clipboard.writeText(text),
  };
}

export function createWebkitBridge(win: Window & typeof globalThis = window): NativeBridge {
  const installed = (): InstalledBridge | undefined =>
    (win as unknown as Record<string, InstalledBridge | undefined>)[BRIDGE_GLOBAL];

  async function invoke(command: string, args: Record<string, unknown>): Promise<unknown> {
    const bridge = installed();
    if (!bridge) throw BRIDGE_MISSING;
    return bridge.invoke(command, args);
  }

  const app: AppIdentity = {
    name: async () => String(await invoke("plugin:app|name", {})),
    version: async () => String(await invoke("plugin:app|version", {})),
    identifier: async () => String(await invoke("plugin:app|identifier", {})),
  };

  return {
    invoke,
    channel<T>(onMessage: (message: T) => void): Channel<T> {
      const bridge = installed();
      let handler = onMessage;
      const inner = bridge?.channel((message) => handler(message as T));
      return {
        id: inner?.id ?? 0,
        get onMessage() {
          return handler;
        },
        set onMessage(next) {
          handler = next;
        },
        toJSON: () => inner?.toJSON() ?? null,
      } as Channel<T>;
    },
    async listen(event, handler) {
      const bridge = installed();
      if (!bridge) throw BRIDGE_MISSING;
      return bridge.listen(event, ({ payload }) => handler(payload));
    },
    app,
    host: browserHost(win),
  };
}
