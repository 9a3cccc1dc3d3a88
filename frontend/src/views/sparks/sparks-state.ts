// The sparks state the whole page shares: one owner (account revision and player) at a time, one
// action at a time, and polling while a pack payment is waiting and someone looks at it.

import { stringForm } from "../../client/failures";
import { createStore, type Store } from "../../state/store";
import { settled, type SparksAction, type SparksState } from "./records";

export const POLL_MS = 10_000;
export const POLL_LIMIT_MS = 120_000;

export interface SparksOwner {
  readonly revision: number;
  readonly player: string;
}

export interface SparksView {
  readonly owner: SparksOwner | null;
  readonly state: SparksState | null;
  readonly busy: boolean;
  /** A sparks problem code, or null. */
  readonly error: string | null;
}

export interface SparksHost {
  sparks(player: string, action: SparksAction): Promise<unknown>;
  visible(): boolean;
  /** Monotonic milliseconds. */
  now(): number;
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export interface SparksStore {
  readonly view: Store<SparksView>;
  setOwner(owner: SparksOwner | null): void;
  perform(action: SparksAction): Promise<void>;
  /** Keeps the state active (reading now, polling a waiting payment) until the returned call. */
  activate(): () => void;
  /** The window gained focus or became visible. */
  hostChanged(): void;
  /** Something else spent or added sparks (an item purchase): the wallet is read again. */
  walletChanged(): void;
}

const EMPTY: SparksView = { owner: null, state: null, busy: false, error: null };

function sameOwner(a: SparksOwner | null, b: SparksOwner | null): boolean {
  return a === b || (a !== null && b !== null && a.revision === b.revision && a.player === b.player);
}

function waiting(state: SparksState | null): boolean {
  return state?.pending != null && state.checkout?.complete !== true;
}

export function createSparksStore(host: SparksHost): SparksStore {
  const view = createStore<SparksView>(EMPTY);
  let active = 0;
  let running = false;
  // A read asked for while another action ran, made once that action ends.
  let stale = false;
  let waitStarted: number | null = null;
  let timer: unknown = null;

  const update = (change: Partial<SparksView>) => view.set({ ...view.get(), ...change });

  async function call(owner: SparksOwner, action: SparksAction): Promise<SparksState> {
    return (await host.sparks(owner.player, action)) as SparksState;
  }

  function current(owner: SparksOwner, state: SparksState): boolean {
    return sameOwner(view.get().owner, owner) && state.playerId === owner.player;
  }

  function adopt(owner: SparksOwner, state: SparksState, error: string | null = state.problem ?? null): void {
    if (current(owner, state)) update({ state, error });
  }

  async function run(owner: SparksOwner, action: SparksAction): Promise<void> {
    try {
      if (action.kind === "buy" && settled(view.get().state)) {
        const finished = await call(owner, { kind: "finish" });
        adopt(owner, finished);
        if (finished.pending || finished.checkout || finished.problem) return;
      }
      adopt(owner, await call(owner, action));
    } catch (error) {
      if (!sameOwner(view.get().owner, owner)) return;
      const code = stringForm(error) || "unavailable";
      if (action.kind === "read") return update({ error: code });
      try {
        adopt(owner, await call(owner, { kind: "read" }), code);
      } catch {
        update({ error: code });
      }
    }
  }

  async function perform(action: SparksAction): Promise<void> {
    const owner = view.get().owner;
    if (!owner || running) return;
    running = true;
    update({ busy: true });
    try {
      await run(owner, action);
    } finally {
      running = false;
      if (sameOwner(view.get().owner, owner)) update({ busy: false });
      schedule();
    }
    if (stale) {
      stale = false;
      await perform({ kind: "read" });
    }
  }

  // Polls while active, visible and a pack payment waits, for at most POLL_LIMIT_MS of that wait.
  function schedule(): void {
    if (timer !== null) host.clearTimeout(timer);
    timer = null;
    if (!waiting(view.get().state)) {
      waitStarted = null;
      return;
    }
    waitStarted ??= host.now();
    if (active === 0 || !host.visible() || host.now() - waitStarted >= POLL_LIMIT_MS) return;
    timer = host.setTimeout(() => {
      timer = null;
      void perform({ kind: "read" });
    }, POLL_MS);
  }

  return {
    view,
    setOwner(owner) {
      if (sameOwner(view.get().owner, owner)) return;
      if (timer !== null) host.clearTimeout(timer);
      timer = null;
      waitStarted = null;
      running = false;
      stale = false;
      view.set({ ...EMPTY, owner });
      if (owner) void perform({ kind: "read" });
    },
    perform,
    activate() {
      active += 1;
      void perform({ kind: "read" });
      let released = false;
      return () => {
        if (released) return;
        released = true;
        active -= 1;
        schedule();
      };
    },
    hostChanged() {
      if (host.visible()) void perform({ kind: "read" });
      else schedule();
    },
    walletChanged() {
      if (running) stale = true;
      else void perform({ kind: "read" });
    },
  };
}
