// The page's one piece of state: the shown presentation and the waiting actions. Every message from
// the host passes through `receive`.

import { PendingActions, type Post, UNAVAILABLE } from "./pending-actions";
import { isObject, readSnapshot, readStateMessage, type Action, type Snapshot, type StateMessage } from "./records";
import { nextState } from "./state";

/** What a prompt dialog asks of whoever shows it: the presenter's page, or the main page. */
export interface PromptHost {
  act(epoch: number, action: Action): Promise<unknown>;
  resize(height: number): void;
  /**
   * "Get Sparks". `closePrompt` sends the dialog's own cancel or dismiss (refused while another
   * request runs) and says whether it was sent; the presenter's page leaves that to its host.
   */
  sparks(epoch: number, closePrompt: () => Promise<boolean>): void;
}

export class CheckoutSession implements PromptHost {
  readonly pending: PendingActions;
  private shown: StateMessage | null = null;
  private lastHeight: number | null = null;
  private readonly listeners = new Set<() => void>();

  constructor(
    private readonly post: Post,
    answerLimitMs?: number,
  ) {
    this.pending = new PendingActions(post, answerLimitMs);
  }

  get state(): StateMessage | null {
    return this.shown;
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  receive(message: unknown): void {
    if (!isObject(message)) return;
    if (message.kind === "reply") return this.settle(message);
    if (message.kind === "close") return this.close();
    this.show(nextState(this.shown, readStateMessage(message)));
  }

  act(epoch: number, action: Action): Promise<Snapshot> {
    return this.pending.send(epoch, action);
  }

  /** Reports the dialog's height when it differs from the last one reported, whichever dialog sent it. */
  resize(height: number): void {
    if (height === this.lastHeight) return;
    this.lastHeight = height;
    this.post({ kind: "resize", height });
  }

  sparks(epoch: number): void {
    this.post({ kind: "sparks", epoch });
  }

  /** The host went away or the page is unloading: nothing can be answered any more. */
  close(): void {
    this.pending.rejectAll(UNAVAILABLE);
    this.show(null);
  }

  private settle(reply: Record<string, unknown>): void {
    const id = reply.id;
    if (typeof id !== "number") return;
    if (typeof reply.problem === "string") this.pending.reject(id, reply.problem);
    else if (isObject(reply.checkout)) this.pending.resolve(id, readSnapshot(reply.checkout));
    else this.pending.reject(id, UNAVAILABLE);
  }

  private show(state: StateMessage | null): void {
    if (state === this.shown) return;
    this.shown = state;
    for (const listener of this.listeners) listener();
  }
}
