// The actions waiting for their reply, shared by every dialog the page shows. Replies match by id,
// never by order. A host may drop an action without answering; after ANSWER_LIMIT_MS the action
// fails as "unavailable", so the dialog never stays busy and can always be closed.

import type { Action, OutMessage, Snapshot } from "./records";

export const ANSWER_LIMIT_MS = 15_000;
export const UNAVAILABLE = "unavailable";

interface Waiting {
  resolve(checkout: Snapshot): void;
  reject(problem: string): void;
  timer: ReturnType<typeof setTimeout>;
}

export type Post = (message: OutMessage) => void;

export class PendingActions {
  private nextId = 1;
  private readonly waiting = new Map<number, Waiting>();

  constructor(
    private readonly post: Post,
    private readonly limitMs = ANSWER_LIMIT_MS,
  ) {}

  get size(): number {
    return this.waiting.size;
  }

  /** Sends the action; settles with the host's reply (a problem code on failure). */
  send(epoch: number, action: Action): Promise<Snapshot> {
    const id = this.nextId++;
    const settled = new Promise<Snapshot>((resolve, reject) => {
      const timer = setTimeout(() => this.reject(id, UNAVAILABLE), this.limitMs);
      this.waiting.set(id, { resolve, reject, timer });
    });
    this.post({ kind: "action", id, epoch, action });
    return settled;
  }

  resolve(id: number, checkout: Snapshot): void {
    this.take(id)?.resolve(checkout);
  }

  reject(id: number, problem: string): void {
    this.take(id)?.reject(problem);
  }

  rejectAll(problem = UNAVAILABLE): void {
    for (const id of [...this.waiting.keys()]) this.reject(id, problem);
  }

  private take(id: number): Waiting | undefined {
    const waiting = this.waiting.get(id);
    if (!waiting) return undefined;
    this.waiting.delete(id);
    clearTimeout(waiting.timer);
    return waiting;
  }
}
