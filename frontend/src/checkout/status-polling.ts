// Checks a pending purchase's status every POLL_INTERVAL_MS, at most MAX_CHECKS times, then reports
// that it is slow. A tick that finds a request in flight is not counted.

export const POLL_INTERVAL_MS = 2_000;
export const MAX_CHECKS = 12;

export interface PollingTarget {
  inFlight(): boolean;
  check(): void;
  slow(isSlow: boolean): void;
}

export class StatusPolling {
  private sent = 0;
  private interval: ReturnType<typeof setInterval> | undefined;

  constructor(private readonly target: PollingTarget) {}

  start(): void {
    this.stop();
    this.sent = 0;
    this.target.slow(false);
    this.interval = setInterval(() => this.tick(), POLL_INTERVAL_MS);
  }

  stop(): void {
    if (this.interval !== undefined) clearInterval(this.interval);
    this.interval = undefined;
  }

  private tick(): void {
    if (this.sent >= MAX_CHECKS) {
      this.stop();
      this.target.slow(true);
      return;
    }
    if (this.target.inFlight()) return;
    this.sent += 1;
    this.target.check();
  }
}
