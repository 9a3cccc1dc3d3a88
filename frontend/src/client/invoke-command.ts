// Every operation's road to the native side: invoke, classify a failure, report the unexpected ones once.

import { invoke, type NativeBridge } from "../native/bridge";
import type { ArgsOf, CommandName, ReplyOf } from "../native/commands";
import { toNativeError, type NativeError } from "./native-error";

export interface CrashReporter {
  capture(error: NativeError): void;
}

/** Passes each unexpected failure to the reporter once per command and code for the page's lifetime. */
export function reportOncePerKey(reporter: CrashReporter): CrashReporter {
  const seen = new Set<string>();
  return {
    capture(error) {
      const key = `${error.command}\u0000${error.code ?? ""}`;
      if (seen.has(key)) return;
      seen.add(key);
      reporter.capture(error);
    },
  };
}

export type InvokeCommand = <K extends CommandName>(name: K, args: ArgsOf<K>) => Promise<ReplyOf<K>>;

export function createInvokeCommand(bridge: NativeBridge, reporter: () => CrashReporter | null): InvokeCommand {
  return async (name, args) => {
    try {
      return await invoke(bridge, name, args);
    } catch (value) {
      const error = toNativeError(name, value);
      if (error.unexpected) reporter()?.capture(error);
      throw error;
    }
  };
}
