// Crash reporting of the main page: one crash client per page load, set up before the first render,
// sending through `desktop_report_error`. It receives the recovery boundaries' catches, the unexpected
// native failures (once per command and code), failed shell actions and the page's uncaught errors.

import type { CrashReporter } from "../client/invoke-command";
import type { NativeError } from "../client/native-error";
import { createCrashClient, type CaptureOptions, type CrashClient } from "../telemetry/crash-client";

/** The crash-report DSN the native crash reporter is configured with. */
export const CRASH_DSN = "https://3b4e2f0c9a8d4c1e9f7a6b5c4d3e2f10@crash.orlume.games/2";

interface ReportingClient {
  reportError?(envelope: string): Promise<unknown>;
  setCrashReporter?(reporter: CrashReporter): void;
  about?(): Promise<{ version: string; channel?: string | null }>;
}

let installed: CrashClient | null = null;

/** Captures into the page's crash client; nothing happens before set-up or without `reportError`. */
export function captureError(error: unknown, options?: CaptureOptions): void {
  installed?.capture(error, options);
}

export class NativeCommandFailure extends Error {
  override readonly name = "NativeCommandFailure";
}

function nativeFailureOptions(error: NativeError): CaptureOptions {
  const code = error.code ?? "unrecognized";
  const tags: Record<string, string> = { command: error.command, code };
  if (error.requestId) tags.request_id = error.requestId;
  if (error.traceId) tags.trace_id = error.traceId;
  return {
    level: "error",
    fingerprint: ["native-command", error.command, code],
    tags,
    contexts: { native_command: { reason: error.reason } },
  };
}

/** Reports an unexpected `NativeError` as a `NativeCommandFailure`; the client dedupes per key. */
export function nativeFailureReporter(crash: Pick<CrashClient, "capture">): CrashReporter {
  return {
    capture(error) {
      const failure = new NativeCommandFailure(`${error.command} failed: ${error.code ?? "unrecognized"}`);
      crash.capture(failure, nativeFailureOptions(error));
    },
  };
}

/** A failed shell action that was not an expected answer. */
export function captureActionFailure(error: unknown, actionId: string): void {
  captureError(error, { level: "error", tags: { action: actionId } });
}

function installGlobalHandlers(crash: CrashClient): void {
  window.addEventListener("error", (event) => {
    crash.capture(event.error ?? event.message, { mechanism: "onerror", handled: false });
  });
  window.addEventListener("unhandledrejection", (event) => {
    crash.capture(event.reason, { mechanism: "onunhandledrejection", handled: false });
  });
}

function tagRelease(client: ReportingClient, crash: CrashClient): void {
  client
    .about?.()
    .then((about) => {
      crash.setTag("app_version", about.version);
      crash.setTag("channel", about.channel || "production");
    })
    .catch(() => undefined);
}

/** Boot: sets up the page's crash client on `client`; a client without `reportError` gets none. */
export function setUpCrashReporting(client: ReportingClient): CrashClient | null {
  const reportError = client.reportError?.bind(client);
  if (!reportError || installed) return installed;
  Error.stackTraceLimit = Math.max(Error.stackTraceLimit ?? 0, 50);
  const crash = createCrashClient({ dsn: CRASH_DSN, send: reportError });
  installed = crash;
  installGlobalHandlers(crash);
  client.setCrashReporter?.(nativeFailureReporter(crash));
  tagRelease(client, crash);
  return crash;
}
