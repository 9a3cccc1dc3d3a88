// The fake native side seen through the `NativeBridge` interface, for tests that run without a browser.

import type { Channel, NativeBridge, Unlisten } from "../../src/native/bridge";
import { CHANNEL_PREFIX } from "../../src/native/webkit-bridge";
import { FakeNative, type FakeOptions } from "./fake-native";

class FakeChannel<T> implements Channel<T> {
  constructor(
    readonly id: number,
    public onMessage: (message: T) => void,
  ) {}
  toJSON(): string {
    return `${CHANNEL_PREFIX}${this.id}`;
  }
}

export interface FakeBridge extends NativeBridge {
  readonly native: FakeNative;
}

export function createFakeBridge(options: FakeOptions = {}): FakeBridge {
  const channels = new Map<number, FakeChannel<unknown>>();
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  let nextChannel = 1;
  const delivery = {
    channel: (id: number, message: unknown) => channels.get(id)?.onMessage(message),
    event: (name: string, payload: unknown) => {
      for (const handler of [...(listeners.get(name) ?? [])]) handler(payload);
    },
  };
  const native = new FakeNative(delivery, options);
  const identity = async <T>(value: T | Error): Promise<T> => {
    if (value instanceof Error) throw value.message;
    return value;
  };
  return {
    native,
    invoke: (command, args) => native.handle(command, JSON.parse(JSON.stringify(args ?? {}))),
    channel<T>(onMessage: (message: T) => void): Channel<T> {
      const channel = new FakeChannel<T>(nextChannel++, onMessage);
      channels.set(channel.id, channel as FakeChannel<unknown>);
      return channel;
    },
    async listen(event, handler): Promise<Unlisten> {
      const set = listeners.get(event) ?? new Set();
      listeners.set(event, set);
      set.add(handler);
      return () => set.delete(handler);
    },
    app: {
      name: () => identity(native.appName),
      version: () => identity(native.appVersion),
      identifier: () => identity(native.appIdentifier),
    },
    host: {
      isFocused: () => native.focused,
      isVisible: () => native.visible,
      isOnline: () => native.online,
      watch: (onChange) => native.watchHost(onChange),
      writeClipboard: async (text) => {
        native.clipboard.push(text);
      },
    },
  };
}
