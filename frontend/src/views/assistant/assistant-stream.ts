// One turn's event stream as the store reads it: each event the daemon sends is checked, queued and
// handed out in order; the stream ends with its "done" or "error", with the call's own failure when
// nothing came, or after a short grace when the call settles without a last event.

import type { TurnEvent } from "../../native/generated-records";
import { type AssistantError, mapProblem } from "./assistant-problems";
import { type Event, event as validEvent } from "./assistant-reader";

const GRACE_MS = 2000;

/** Thrown when the turn was stopped: the store drops it without a message. */
export class StreamEnded extends Error {}

/** Starts the call, giving it the callback for each raw event; its promise settles when the call ends. */
export type TurnCall = (onEvent: (value: TurnEvent) => void) => Promise<unknown>;

/**
 * The turn's checked events in order, up to and with its "done" or "error". Throws the failure when the
 * stream breaks off, and `StreamEnded` when `abort` fires.
 */
export async function* readTurn(call: TurnCall, abort: AbortSignal): AsyncGenerator<Event> {
  const queue: Event[] = [];
  let wake = () => {};
  let finished = false;
  let ended = false;
  let failure: AssistantError | null = null;
  let received = 0;
  const push = (value: TurnEvent) => {
    received += 1;
    if (abort.aborted) return;
    const read = validEvent(value);
    if (!read) return;
    if (read.type === "done" && read.turn === null) {
      failure = mapProblem("unavailable");
      ended = true;
    } else {
      queue.push(read);
      if (read.type === "done" || read.type === "error") finished = true;
    }
    wake();
  };
  const done = () => finished || ended;
  call(push).then(
    () =>
      endLater(
        done,
        () => (ended = true),
        () => wake(),
      ),
    (code) => {
      if (done()) return;
      if (received === 0) {
        failure = mapProblem(code);
        ended = true;
        return wake();
      }
      endLater(
        done,
        () => ((failure = mapProblem("unavailable")), (ended = true)),
        () => wake(),
      );
    },
  );
  for (;;) {
    while (queue.length) yield queue.shift()!;
    if (ended) {
      if (failure) throw failure;
      throw { code: "stream ended early", reason: null, assistant: false } satisfies AssistantError;
    }
    await new Promise<void>((resolve) => {
      wake = resolve;
      abort.addEventListener("abort", () => resolve(), { once: true });
    });
    if (abort.aborted) throw new StreamEnded();
  }
}

/** Ends the stream after the grace unless its last event arrives first. */
function endLater(done: () => boolean, end: () => void, wake: () => void) {
  if (done()) return;
  setTimeout(() => {
    if (!done()) end();
    wake();
  }, GRACE_MS);
}
