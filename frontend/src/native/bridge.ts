// The page's one door to the native side. The WebKitGTK adapter and the test fake both implement it;
// nothing else in the page touches `window.webkit` or the host's focus, network and clipboard state.

import type { ArgsOf, CommandName, EventName, Events, ReplyOf } from "./commands";

/** A per-call channel: the native side's messages reach `onMessage` in the order it sent them. */
export interface Channel<T> {
  readonly id: number;
  onMessage: (message: T) => void;
}

export type Unlisten = () => void;

/** The host state a page reacts to; the fake switches it, the adapter reads the document. */
export interface HostState {
  isFocused(): boolean;
  isVisible(): boolean;
  isOnline(): boolean;
  /** Calls `onChange` on focus, visibility and network changes; returns the function that stops it. */
  watch(onChange: () => void): Unlisten;
  writeClipboard(text: string): Promise<void>;
}

export interface AppIdentity {
  name(): Promise<string>;
  version(): Promise<string>;
  identifier(): Promise<string>;
}

export interface NativeBridge {
  /** Resolves with the command's JSON reply; rejects with the error value the native side answered. */
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  channel<T>(onMessage: (message: T) => void): Channel<T>;
  listen(event: string, handler: (payload: unknown) => void): Promise<Unlisten>;
  readonly app: AppIdentity;
  readonly host: HostState;
}

/** The typed form of `NativeBridge.invoke`. */
export function invoke<K extends CommandName>(bridge: NativeBridge, name: K, args: ArgsOf<K>): Promise<ReplyOf<K>> {
  return bridge.invoke(name, args as Record<string, unknown>) as Promise<ReplyOf<K>>;
}

/** The typed form of `NativeBridge.listen`. */
export function listen<E extends EventName>(
  bridge: NativeBridge,
  name: E,
  handler: (payload: Events[E]) => void,
): Promise<Unlisten> {
  return bridge.listen(name, (payload) => handler(payload as Events[E]));
}
