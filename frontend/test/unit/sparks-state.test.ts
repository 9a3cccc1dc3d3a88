import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { SparksAction, SparksState } from "../../src/views/sparks/records";
import { createOwnedGames } from "../../src/views/sparks/owned-games";
import { createSparksStore, POLL_LIMIT_MS, POLL_MS } from "../../src/views/sparks/sparks-state";

const PACK = { packId: "pack_small", displayName: "Handful", sparksAmount: 100, currency: "USD", fiatMinorAmount: 199 };

function state(change: Partial<SparksState> = {}): SparksState {
  return {
    playerId: "p1",
    balance: { amount: 0, revision: 1 },
    catalog: null,
    pending: null,
    checkout: null,
    problem: null,
    ...change,
  };
}

const waitingPack = state({
  pending: PACK,
  checkout: { ...PACK, orderId: "spo_1", status: "open", expiresAt: "t", complete: false },
});
const creditedPack = state({
  pending: PACK,
  checkout: {
    ...PACK,
    orderId: "spo_1",
    status: "paid",
    expiresAt: "t",
    complete: true,
    fulfillment: { state: "credited", receipt: { receiptId: "r", commandId: "c", sparksAmount: 100, creditedAt: "t" } },
  },
});

/** A wallet that answers each action from `answers` (the last one repeats) and records the actions. */
function wallet(answers: Partial<Record<SparksAction["kind"], (SparksState | Error)[]>>) {
  const sent: string[] = [];
  let visible = true;
  const store = createSparksStore({
    async sparks(_player, action) {
      sent.push(action.kind);
      const list = answers[action.kind] ?? [state()];
      const answer = list.length > 1 ? list.shift()! : list[0]!;
      if (answer instanceof Error) throw answer;
      return answer;
    },
    visible: () => visible,
    now: () => Date.now(),
    setTimeout: (run, ms) => setTimeout(run, ms),
    clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
  });
  return { store, sent, hide: () => (visible = false) };
}

describe("the shared sparks state", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("reads for a new owner and drops answers of the previous one", async () => {
    const { store, sent } = wallet({ read: [state({ balance: { amount: 5, revision: 2 } })] });
    store.setOwner({ revision: 1, player: "p1" });
    await vi.runAllTimersAsync();
    expect(store.view.get().state?.balance?.amount).toBe(5);
    store.setOwner({ revision: 2, player: "p1" });
    expect(store.view.get().state).toBeNull();
    expect(store.view.get().busy).toBe(true);
    await vi.runAllTimersAsync();
    expect(sent).toEqual(["read", "read"]);
  });

  it("finishes a settled purchase before it buys, and buys only when the finish left nothing behind", async () => {
    const cases = [
      { why: "a clean finish goes on to the buy", finish: state(), sent: ["read", "finish", "buy"] },
      { why: "a finish that still has a purchase stops there", finish: waitingPack, sent: ["read", "finish"] },
      { why: "a finish with a problem stops there", finish: state({ problem: "busy" }), sent: ["read", "finish"] },
    ];
    for (const c of cases) {
      const { store, sent } = wallet({ read: [creditedPack], finish: [c.finish], buy: [waitingPack] });
      store.setOwner({ revision: 1, player: "p1" });
      await vi.runAllTimersAsync();
      await store.perform({ kind: "buy", packId: "pack_small" });
      expect(sent, c.why).toEqual(c.sent);
    }
  });

  it("follows a failed action with a read whose answer it shows beside the failure", async () => {
    const { store, sent } = wallet({
      read: [state(), state({ balance: { amount: 9, revision: 3 } })],
      cancel: [new Error("purchase_pending")],
    });
    store.setOwner({ revision: 1, player: "p1" });
    await vi.runAllTimersAsync();
    await store.perform({ kind: "cancel" });
    expect(sent).toEqual(["read", "cancel", "read"]);
    expect(store.view.get().error).toBe("purchase_pending");
    expect(store.view.get().state?.balance?.amount).toBe(9);
  });

  it("polls a waiting payment every 10 s while active and visible, for at most 120 s", async () => {
    const { store, sent } = wallet({ read: [waitingPack] });
    store.setOwner({ revision: 1, player: "p1" });
    await vi.runAllTimersAsync();
    expect(sent).toEqual(["read"]);
    const release = store.activate();
    await vi.advanceTimersByTimeAsync(POLL_LIMIT_MS + 5 * POLL_MS);
    const reads = sent.length;
    expect(reads).toBe(2 + POLL_LIMIT_MS / POLL_MS);
    await vi.advanceTimersByTimeAsync(10 * POLL_MS);
    expect(sent.length).toBe(reads);
    release();
  });

  it("does not poll while hidden or once nobody looks", async () => {
    const hidden = wallet({ read: [waitingPack] });
    hidden.store.setOwner({ revision: 1, player: "p1" });
    await vi.advanceTimersByTimeAsync(0);
    hidden.hide();
    hidden.store.activate();
    await vi.advanceTimersByTimeAsync(5 * POLL_MS);
    expect(hidden.sent).toEqual(["read", "read"]);

    const released = wallet({ read: [waitingPack] });
    released.store.setOwner({ revision: 1, player: "p1" });
    await vi.advanceTimersByTimeAsync(0);
    released.store.activate()();
    await vi.advanceTimersByTimeAsync(5 * POLL_MS);
    expect(released.sent).toEqual(["read", "read"]);
  });
});

describe("the games a purchase showed owned", () => {
  it("holds a game once per account key, drops it when an answer says not owned, and tells listeners only of changes", () => {
    const owned = createOwnedGames();
    const seen: number[] = [];
    owned.keys.subscribe((keys) => seen.push(keys.size));
    owned.record("1|p1|game-hollow", true);
    owned.record("1|p1|game-hollow", true);
    owned.record("2|p1|game-hollow", false);
    expect([...owned.keys.get()]).toEqual(["1|p1|game-hollow"]);
    owned.record("1|p1|game-hollow", false);
    expect(owned.keys.get().size).toBe(0);
    expect(seen).toEqual([1, 0]);
  });
});
