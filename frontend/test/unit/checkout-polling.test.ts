import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MAX_CHECKS, POLL_INTERVAL_MS, StatusPolling } from "../../src/checkout/status-polling";

/** Runs the polling for `seconds` and records when checks went out and when it turned slow. */
function poll(seconds: number, busyAtSeconds: number[] = []) {
  let now = 0;
  const checks: number[] = [];
  const slow: [number, boolean][] = [];
  const polling = new StatusPolling({
    inFlight: () => busyAtSeconds.includes(now / 1000),
    check: () => checks.push(now / 1000),
    slow: (isSlow) => slow.push([now / 1000, isSlow]),
  });
  polling.start();
  for (; now < seconds * 1000;) {
    now += POLL_INTERVAL_MS;
    vi.advanceTimersByTime(POLL_INTERVAL_MS);
  }
  return { polling, checks, slow };
}

describe("status polling of a pending purchase", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const cases = [
    {
      why: "without overlaps twelve checks go out every two seconds and the slow text follows at 26 s",
      busy: [],
      checks: [2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24],
      slowAt: 26,
    },
    {
      why: "ticks that find a request in flight are not counted",
      busy: [4, 6],
      checks: [2, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28],
      slowAt: 30,
    },
  ];

  it.each(cases)("$why", ({ busy, checks, slowAt }) => {
    const run = poll(40, busy);
    expect(run.checks).toEqual(checks);
    expect(run.checks).toHaveLength(MAX_CHECKS);
    expect(run.slow).toEqual([
      [0, false],
      [slowAt, true],
    ]);
  });

  it("sends nothing after it was stopped", () => {
    const checks: number[] = [];
    const polling = new StatusPolling({ inFlight: () => false, check: () => checks.push(1), slow: () => undefined });
    polling.start();
    vi.advanceTimersByTime(POLL_INTERVAL_MS);
    polling.stop();
    vi.advanceTimersByTime(POLL_INTERVAL_MS * 20);
    expect(checks).toHaveLength(1);
  });

  it("starts counting anew and clears the slow flag when started again for a new request", () => {
    const run = poll(30);
    run.polling.start();
    expect(run.slow.at(-1)?.[1]).toBe(false);
    vi.advanceTimersByTime(POLL_INTERVAL_MS * MAX_CHECKS);
    expect(run.checks).toHaveLength(MAX_CHECKS * 2);
    run.polling.stop();
  });
});
