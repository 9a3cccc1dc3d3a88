import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { startPage, type CheckoutWindow } from "../../src/checkout/host";
import { ANSWER_LIMIT_MS } from "../../src/checkout/pending-actions";
import type { OutMessage } from "../../src/checkout/records";
import { CheckoutSession } from "../../src/checkout/session";
import type { NativeBridge } from "../../src/native/bridge";
import { stateMessage, wire } from "./checkout-support";

const CHECKOUT = { revision: 7, prompt: null };
const cancel = { kind: "cancel", promptId: "prompt-1" } as const;

/** A session over a recording transport, with one action sent and its outcome captured. */
function sessionWithAction() {
  const posted: OutMessage[] = [];
  const session = new CheckoutSession((message) => posted.push(message));
  const outcome: { value?: unknown; problem?: unknown } = {};
  session.act(4, cancel).then(
    (value) => (outcome.value = value),
    (problem) => (outcome.problem = problem),
  );
  return { session, posted, outcome };
}

describe("reply routing", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const cases = [
    {
      why: "a reply with the checkout resolves",
      reply: { kind: "reply", id: 1, checkout: CHECKOUT },
      outcome: { value: CHECKOUT },
    },
    {
      why: "a reply with a problem rejects with it",
      reply: { kind: "reply", id: 1, problem: "busy" },
      outcome: { problem: "busy" },
    },
    {
      why: "a reply with neither member rejects as unavailable",
      reply: { kind: "reply", id: 1 },
      outcome: { problem: "unavailable" },
    },
    { why: "a reply for an unknown id changes nothing", reply: { kind: "reply", id: 9, problem: "busy" }, outcome: {} },
    {
      why: "a reply without a numeric id changes nothing",
      reply: { kind: "reply", id: "1", problem: "busy" },
      outcome: {},
    },
    {
      why: "close rejects every waiting action as unavailable",
      reply: { kind: "close" },
      outcome: { problem: "unavailable" },
    },
  ];

  it.each(cases)("$why", async ({ reply, outcome }) => {
    const run = sessionWithAction();
    run.session.receive(reply);
    await vi.advanceTimersByTimeAsync(0);
    expect(run.outcome).toEqual(outcome);
  });

  it("sends the action with the next id and the epoch of its state", () => {
    const run = sessionWithAction();
    void run.session.act(5, { kind: "confirm", promptId: "prompt-1", version: 3 }).catch(() => undefined);
    expect(run.posted).toEqual([
      { kind: "action", id: 1, epoch: 4, action: cancel },
      { kind: "action", id: 2, epoch: 5, action: { kind: "confirm", promptId: "prompt-1", version: 3 } },
    ]);
  });

  it("matches replies by id, not by order", async () => {
    const session = new CheckoutSession(() => undefined);
    const outcomes: string[] = [];
    void session.act(1, cancel).then(() => outcomes.push("first"));
    void session.act(1, cancel).then(() => outcomes.push("second"));
    session.receive({ kind: "reply", id: 2, checkout: CHECKOUT });
    session.receive({ kind: "reply", id: 1, checkout: CHECKOUT });
    await vi.advanceTimersByTimeAsync(0);
    expect(outcomes).toEqual(["second", "first"]);
  });

  it("settles a reply once: a second reply for the same id is ignored", async () => {
    const run = sessionWithAction();
    run.session.receive({ kind: "reply", id: 1, problem: "busy" });
    run.session.receive({ kind: "reply", id: 1, checkout: CHECKOUT });
    await vi.advanceTimersByTimeAsync(0);
    expect(run.outcome).toEqual({ problem: "busy" });
  });

  it("rejects an action nobody answers as unavailable after the answer limit, and not before", async () => {
    const run = sessionWithAction();
    await vi.advanceTimersByTimeAsync(ANSWER_LIMIT_MS - 1);
    expect(run.outcome).toEqual({});
    await vi.advanceTimersByTimeAsync(1);
    expect(run.outcome).toEqual({ problem: "unavailable" });
    expect(run.session.pending.size).toBe(0);
  });

  it("keeps counting action ids after a close", () => {
    const run = sessionWithAction();
    run.session.receive({ kind: "close" });
    void run.session.act(4, cancel).catch(() => undefined);
    expect(run.posted.map((message) => (message.kind === "action" ? message.id : null))).toEqual([1, 2]);
  });

  it("treats any other kind as a state message and hides the dialog on close", () => {
    const session = new CheckoutSession(() => undefined);
    session.receive({ ...wire(stateMessage(2, 1)), kind: "whatever" });
    expect(session.state?.epoch).toBe(2);
    session.receive({ kind: "close" });
    expect(session.state).toBeNull();
  });

  it("ignores a lower revision of the shown epoch", () => {
    const session = new CheckoutSession(() => undefined);
    session.receive(wire(stateMessage(2, 5)));
    session.receive(wire(stateMessage(2, 4)));
    expect(session.state?.checkout.revision).toBe(5);
  });
});

/** A purchase-window bridge whose command and listener registration the test controls. */
function purchaseBridge(command: (args: Record<string, unknown>) => Promise<unknown>) {
  const invoked: unknown[] = [];
  let registered: ((stop: () => void) => void) | undefined;
  const unlistened: string[] = [];
  let deliver: ((payload: unknown) => void) | undefined;
  const bridge = {
    invoke: (name: string, args: Record<string, unknown>) => {
      invoked.push({ name, args });
      return command(args);
    },
    listen: (_event: string, handler: (payload: unknown) => void) => {
      deliver = handler;
      return new Promise((resolve) => (registered = () => resolve(() => unlistened.push("stopped"))));
    },
  } as unknown as NativeBridge;
  return {
    bridge,
    invoked,
    unlistened,
    register: () => registered?.(() => undefined),
    deliver: (p: unknown) => deliver?.(p),
  };
}

describe("the page's hosts", () => {
  it("in the presenter installs the receive function before it posts ready, and ready is the first message", () => {
    const posted: unknown[] = [];
    const win: CheckoutWindow = {};
    win.webkit = {
      messageHandlers: {
        checkout: {
          postMessage: (message: unknown) => posted.push({ message, receiving: typeof win.orlumeCheckoutReceive }),
        },
      },
    };
    const page = startPage(win, () => {
      throw new Error("the presenter needs no bridge");
    });
    expect(page.host).toBe("presenter");
    expect(posted).toEqual([{ message: { kind: "ready" }, receiving: "function" }]);
    page.teardown();
    expect(win.orlumeCheckoutReceive).toBeUndefined();
  });

  it("in a purchase window says ready only once its listener is registered, and takes state from the event", async () => {
    const host = purchaseBridge(async () => null);
    const win: CheckoutWindow = {};
    const page = startPage(win, () => host.bridge);
    expect(page.host).toBe("purchase_window");
    await Promise.resolve();
    expect(host.invoked).toEqual([]);
    host.register();
    await vi.waitFor(() =>
      expect(host.invoked).toEqual([{ name: "desktop_purchase_message", args: { message: { kind: "ready" } } }]),
    );
    host.deliver(wire(stateMessage(3, 1)));
    expect(page.session.state?.epoch).toBe(3);
  });

  it("in a purchase window torn down before the listener registered removes it and says nothing", async () => {
    const host = purchaseBridge(async () => null);
    const page = startPage({}, () => host.bridge);
    page.teardown();
    host.register();
    await vi.waitFor(() => expect(host.unlistened).toEqual(["stopped"]));
    expect(host.invoked).toEqual([]);
  });

  it("in a purchase window a failed command rejects its action as unavailable, and other failures are ignored", async () => {
    const host = purchaseBridge(async () => {
      throw "Command desktop_purchase_message not allowed";
    });
    const page = startPage({}, () => host.bridge);
    const failure = page.session.act(1, cancel).catch((problem: unknown) => problem);
    page.session.resize(200);
    expect(await failure).toBe("unavailable");
    expect(page.session.pending.size).toBe(0);
  });

  it("rejects waiting actions as unavailable on tear-down", async () => {
    const win: CheckoutWindow = { webkit: { messageHandlers: { checkout: { postMessage: () => undefined } } } };
    const page = startPage(win, () => {
      throw new Error("unused");
    });
    const failure = page.session.act(1, cancel).catch((problem: unknown) => problem);
    page.teardown();
    expect(await failure).toBe("unavailable");
  });
});

describe("height reports", () => {
  it("are sent only when the height differs from the last one sent", () => {
    const posted: OutMessage[] = [];
    const session = new CheckoutSession((message) => posted.push(message));
    for (const height of [300, 300, 320, 300, 300]) session.resize(height);
    expect(posted).toEqual([300, 320, 300].map((height) => ({ kind: "resize", height })));
  });
});
