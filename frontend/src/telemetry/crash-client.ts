// The page's crash-report client: builds events in the crash-report protocol's envelope format, links
// an error's causes, drops an event equal to the one before it, scrubs it, and hands the envelope
// text to the native side, which delivers, rate-limits and retries. Every hand-over counts as
// accepted, so the page never retries or backs off.

import { scrubEvent } from "./scrub";
import { parseStack, type StackFrame } from "./stack";

export type CrashLevel = "fatal" | "error" | "warning" | "info";

export interface CaptureOptions {
  level?: CrashLevel;
  tags?: Record<string, string>;
  fingerprint?: string[];
  contexts?: Record<string, Record<string, unknown>>;
  /** How the error reached the client, e.g. "onerror", "onunhandledrejection", "generic". */
  mechanism?: string;
  handled?: boolean;
}

interface ExceptionValue {
  type: string;
  value: string;
  stacktrace?: { frames: StackFrame[] };
  mechanism: { type: string; handled: boolean };
}

export interface CrashEvent {
  event_id: string;
  timestamp: number;
  level: CrashLevel;
  platform: "javascript";
  exception: { values: ExceptionValue[] };
  tags?: Record<string, string>;
  fingerprint?: string[];
  contexts?: Record<string, Record<string, unknown>>;
  breadcrumbs?: unknown[];
  sdk: { name: string; version: string };
}

export interface CrashClientOptions {
  dsn: string;
  /** Hands one serialised envelope to the native side. */
  send(envelope: string): Promise<unknown>;
  now?: () => number;
  eventId?: () => string;
}

export interface CrashClient {
  capture(error: unknown, options?: CaptureOptions): void;
  setTag(name: string, value: string): void;
}

export const MAX_LINKED_ERRORS = 5;
export const MAX_QUEUED_ENVELOPES = 64;
const SDK = { name: "orlume.page", version: "1.0.0" };

function randomEventId(): string {
  return crypto.randomUUID().replaceAll("-", "");
}

/** A caught value that is not an error object becomes one. */
export function asError(value: unknown): Error {
  if (value instanceof Error) return value;
  let text: string;
  try {
    text = typeof value === "string" ? value : JSON.stringify(value);
  } catch {
    text = String(value);
  }
  return new Error(`Non-Error thrown: ${text}`);
}

function exceptionValue(error: Error, mechanism: string, handled: boolean): ExceptionValue {
  const frames = parseStack(error.stack);
  return {
    type: error.name || "Error",
    value: error.message,
    ...(frames.length > 0 ? { stacktrace: { frames } } : {}),
    mechanism: { type: mechanism, handled },
  };
}

/** The error and its `cause` chain (up to five linked errors), innermost cause first. */
function exceptionChain(error: Error, mechanism: string, handled: boolean): ExceptionValue[] {
  const values = [exceptionValue(error, mechanism, handled)];
  let cause: unknown = error.cause;
  for (let depth = 0; depth < MAX_LINKED_ERRORS && cause !== undefined && cause !== null; depth += 1) {
    const linked = asError(cause);
    values.unshift(exceptionValue(linked, "chained", handled));
    cause = linked.cause;
  }
  return values;
}

function sameFrames(a: ExceptionValue | undefined, b: ExceptionValue | undefined): boolean {
  return JSON.stringify(a?.stacktrace?.frames ?? []) === JSON.stringify(b?.stacktrace?.frames ?? []);
}

/** The duplicate filter: same exception type and value, same frames and same fingerprint. */
export function isDuplicate(event: CrashEvent, previous: CrashEvent | null): boolean {
  if (previous === null) return false;
  const current = event.exception.values.at(-1);
  const before = previous.exception.values.at(-1);
  return (
    current?.type === before?.type &&
    current?.value === before?.value &&
    sameFrames(current, before) &&
    JSON.stringify(event.fingerprint ?? []) === JSON.stringify(previous.fingerprint ?? [])
  );
}

export function envelopeOf(event: CrashEvent, dsn: string, sentAt: Date): string {
  const header = { event_id: event.event_id, sent_at: sentAt.toISOString(), dsn, sdk: event.sdk };
  return `${JSON.stringify(header)}\n${JSON.stringify({ type: "event" })}\n${JSON.stringify(event)}\n`;
}

export function createCrashClient(options: CrashClientOptions): CrashClient {
  const now = options.now ?? Date.now;
  const eventId = options.eventId ?? randomEventId;
  const tags: Record<string, string> = {};
  let previous: CrashEvent | null = null;
  let waiting = 0;

  const transport = (envelope: string) => {
    if (waiting >= MAX_QUEUED_ENVELOPES) return;
    waiting += 1;
    let handed: Promise<unknown>;
    try {
      handed = options.send(envelope);
    } catch {
      handed = Promise.resolve();
    }
    handed.catch(() => undefined).finally(() => (waiting -= 1));
  };

  return {
    setTag(name, value) {
      tags[name] = value;
    },
    capture(value, capture = {}) {
      try {
        const error = asError(value);
        const event: CrashEvent = {
          event_id: eventId(),
          timestamp: now() / 1000,
          level: capture.level ?? "error",
          platform: "javascript",
          exception: { values: exceptionChain(error, capture.mechanism ?? "generic", capture.handled ?? true) },
          tags: { ...tags, ...capture.tags },
          ...(capture.fingerprint ? { fingerprint: capture.fingerprint } : {}),
          ...(capture.contexts ? { contexts: capture.contexts } : {}),
          sdk: SDK,
        };
        if (isDuplicate(event, previous)) return;
        previous = event;
        transport(envelopeOf(scrubEvent(event), options.dsn, new Date(now())));
      } catch {
        // A report that cannot be built is dropped; reporting never produces another report.
      }
    },
  };
}
