// The WebKitGTK adapter: the page side of the bridge that the GTK backend serves.
//
// Page to native: `window.webkit.messageHandlers.orlume.postMessage(text)` where text is the JSON of
// {"cmd": name, "args": {...}}; a channel argument is written as {"__channel__": id}. The handler
// answers once (a script message reply): {"ok": value} or {"err": value}, as a JSON text or as the value.
// Native to page: the backend evaluates `window.__orlumeIpc.channel(id, message)` for channel messages
// and `window.__orlumeIpc.event(name, payload)` for events, in sending order.
// Application identity comes from the framework commands "plugin:app|name", "plugin:app|version" and
// "plugin:app|identifier".

import type { AppIdentity, Channel, HostState, NativeBridge, Unlisten } from "./bridge";

export const HANDLER_NAME = "orlume";
export const RECEIVER_NAME = "__orlumeIpc";
export const CHANNEL_MARK = "__channel__";

interface ScriptMessageHandler {
  postMessage(message: unknown): Promise<unknown>;
}

export interface Receiver {
  channel(id: number, message: unknown): void;
  event(name: string, payload: unknown): void;
}

interface BridgeWindow {
  webkit?: { messageHandlers?: Record<string, ScriptMessageHandler | undefined> };
  [RECEIVER_NAME]?: Receiver;
}

class PageChannel<T> implements Channel<T> {
  constructor(
    readonly id: number,
    public onMessage: (message: T) => void,
  ) {}
  toJSON(): Record<string, number> {
    return { [CHANNEL_MARK]: this.id };
  }
}

/** Reads the handler's reply envelope; anything else is a protocol fault the caller classifies. */
export function readReply(reply: unknown): { ok: true; value: unknown } | { ok: false; error: unknown } {
  let envelope = reply;
  if (typeof reply === "string") {
    try {
      envelope = JSON.parse(reply);
    } catch {
      return { ok: false, error: "Unreadable reply from the desktop app" };
    }
  }
  if (envelope !== null && typeof envelope === "object") {
    if ("ok" in envelope) return { ok: true, value: (envelope as { ok: unknown }).ok };
    if ("err" in envelope) return { ok: false, error: (envelope as { err: unknown }).err };
  }
  return { ok: false, error: "Unreadable reply from the desktop app" };
}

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
  const target = win as unknown as BridgeWindow;
  const channels = new Map<number, PageChannel<unknown>>();
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  let nextChannel = 1;

  target[RECEIVER_NAME] = {
    channel(id, message) {
      channels.get(id)?.onMessage(message);
    },
    event(name, payload) {
      for (const handler of [...(listeners.get(name) ?? [])]) handler(payload);
    },
  };

  async function invoke(command: string, args: Record<string, unknown>): Promise<unknown> {
    const handler = target.webkit?.messageHandlers?.[HANDLER_NAME];
    if (!handler) throw "The desktop app’s bridge is not available";
    const reply = readReply(await handler.postMessage(JSON.stringify({ cmd: command, args })));
    if (reply.ok) return reply.value;
    throw reply.error;
  }

  const app: AppIdentity = {
    name: async () => String(await invoke("plugin:app|name", {})),
    version: async () => String(await invoke("plugin:app|version", {})),
    identifier: async () => String(await invoke("plugin:app|identifier", {})),
  };

  return {
    invoke,
    channel<T>(onMessage: (message: T) => void): Channel<T> {
      const channel = new PageChannel<T>(nextChannel++, onMessage);
      channels.set(channel.id, channel as PageChannel<unknown>);
      return channel;
    },
    async listen(event, handler): Promise<Unlisten> {
      const set = listeners.get(event) ?? new Set();
      listeners.set(event, set);
      set.add(handler);
      return () => set.delete(handler);
    },
    app,
    host: browserHost(win),
  };
}
