import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  advance,
  initialFlow,
  isManual,
  progressAt,
  stallAllowance,
  STEPS,
  TOTAL_DURATION,
  type FlowEvent,
  type FlowState,
  type RecordView,
} from "../../src/overlays/update-flow";
import { createFlowRunner, type FlowDeps } from "../../src/overlays/update-flow-runner";
import { warningText } from "../../src/overlays/update-view";
import { UPDATE_TEXTS } from "../../src/overlays/update-texts";

const downloading = (received: number, total: number | null = 100): RecordView => ({
  phase: "downloading",
  received,
  total,
});
const READY: RecordView = { phase: "ready", received: 100, total: 100 };
const FAILED: RecordView = { phase: "failed", received: 0, total: null };

function run(events: FlowEvent[], from: FlowState = initialFlow(true)) {
  let state = from;
  const commands: string[] = [];
  for (const event of events) {
    const next = advance(state, event);
    state = next.state;
    commands.push(...next.commands);
  }
  return { state, commands };
}

const start = (record: RecordView, now = 1_000): FlowEvent => ({ type: "start", now, record });

describe("the required-update flow moves through its states", () => {
  const cases: Array<{
    why: string;
    events: FlowEvent[];
    online?: boolean;
    state: FlowState["state"];
    stage: FlowState["stage"];
    commands: string[];
    message?: string | null;
    onlineFailures?: number;
    retryInFlight?: boolean;
  }> = [
    {
      why: "it waits in the release notes until the player starts it",
      events: [],
      state: "available",
      stage: null,
      commands: [],
    },
    {
      why: "starting on a record that has not received bytes prepares",
      events: [start(downloading(0))],
      state: "updating",
      stage: "preparing",
      commands: [],
    },
    {
      why: "received bytes move it to the download stage",
      events: [start(downloading(0)), { type: "record", record: downloading(5) }],
      state: "progress",
      stage: "downloading",
      commands: [],
    },
    {
      why: "a ready package installs at once",
      events: [start(downloading(0)), { type: "record", record: READY }],
      state: "progress",
      stage: "applying",
      commands: ["install"],
    },
    {
      why: "starting on a ready record installs without waiting",
      events: [start(READY)],
      state: "progress",
      stage: "applying",
      commands: ["install"],
    },
    {
      why: "starting on a failed record asks the native side to retry and waits",
      events: [start(FAILED)],
      state: "updating",
      stage: "preparing",
      commands: ["retry"],
      retryInFlight: true,
    },
    {
      why: "a failed record while the retry is in flight keeps waiting",
      events: [start(FAILED), { type: "record", record: FAILED }],
      state: "updating",
      stage: "preparing",
      commands: ["retry"],
      retryInFlight: true,
    },
    {
      why: "a retry that ends without a new record fails, counted",
      events: [start(FAILED), { type: "retry-ended" }],
      state: "failed",
      stage: null,
      commands: ["retry"],
      onlineFailures: 1,
      retryInFlight: false,
    },
    {
      why: "a downloading record unmarks the retry, so its end does not fail",
      events: [start(FAILED), { type: "record", record: downloading(3) }, { type: "retry-ended" }],
      state: "progress",
      stage: "downloading",
      commands: ["retry"],
      retryInFlight: false,
    },
    {
      why: "a failed download fails the flow, counted",
      events: [start(downloading(0)), { type: "record", record: FAILED }],
      state: "failed",
      stage: null,
      commands: [],
      onlineFailures: 1,
    },
    {
      why: "records no longer steer the flow once it installs",
      events: [start(READY), { type: "record", record: FAILED }],
      state: "progress",
      stage: "applying",
      commands: ["install"],
    },
    {
      why: "a refused install reconnects and fails with the install text, counted",
      events: [start(READY), { type: "install-failed", text: UPDATE_TEXTS.installFailed, counted: true }],
      state: "failed",
      stage: null,
      commands: ["install", "reconnect"],
      message: UPDATE_TEXTS.installFailed,
      onlineFailures: 1,
    },
    {
      why: "a restart refused because a game runs neither reconnects nor counts",
      events: [start(READY), { type: "install-failed", text: UPDATE_TEXTS.gameRunning, counted: false }],
      state: "failed",
      stage: null,
      commands: ["install"],
      message: UPDATE_TEXTS.gameRunning,
      onlineFailures: 0,
    },
    {
      why: "a stall while online times out with the stalled text",
      events: [start(downloading(1)), { type: "stalled" }],
      state: "timed_out",
      stage: null,
      commands: [],
      message: UPDATE_TEXTS.stalled,
    },
    {
      why: "a stall while offline is an offline failure, not counted",
      events: [start(downloading(1)), { type: "network", online: false }, { type: "stalled" }],
      state: "failed",
      stage: null,
      commands: [],
      message: null,
      onlineFailures: 0,
    },
    {
      why: "a stall after the flow ended changes nothing",
      events: [start(downloading(0)), { type: "record", record: FAILED }, { type: "stalled" }],
      state: "failed",
      stage: null,
      commands: [],
      onlineFailures: 1,
    },
    {
      why: "coming back online after an offline failure asks for a restart soon",
      events: [
        start(downloading(1)),
        { type: "network", online: false },
        { type: "record", record: FAILED },
        { type: "network", online: true },
      ],
      state: "failed",
      stage: null,
      commands: ["restart-soon"],
      onlineFailures: 0,
    },
    {
      why: "coming back online after an online failure does not restart",
      events: [
        start(downloading(1)),
        { type: "record", record: FAILED },
        { type: "network", online: false },
        { type: "network", online: true },
      ],
      state: "failed",
      stage: null,
      commands: [],
      onlineFailures: 1,
    },
  ];
  for (const test of cases) {
    it(test.why, () => {
      const { state, commands } = run(test.events, initialFlow(test.online ?? true));
      expect(state.state).toBe(test.state);
      expect(state.stage).toBe(test.stage);
      expect(commands).toEqual(test.commands);
      if (test.message !== undefined) expect(state.message).toBe(test.message);
      if (test.onlineFailures !== undefined) expect(state.onlineFailures).toBe(test.onlineFailures);
      if (test.retryInFlight !== undefined) expect(state.retryInFlight).toBe(test.retryInFlight);
    });
  }

  it("a new start clears the message, the browser text and the offline mark and begins at step 1 with 1 %", () => {
    const failed = run([
      start(downloading(0)),
      { type: "network", online: false },
      { type: "stalled" },
      { type: "browser-failed", text: "no browser" },
    ]).state;
    expect(failed).toMatchObject({ failedOffline: true, browserText: "no browser" });
    const again = run([{ type: "network", online: true }, start(downloading(0), 9_000)], failed).state;
    expect(again).toMatchObject({
      state: "updating",
      failedOffline: false,
      message: null,
      browserText: null,
      percent: 1,
      step: 1,
      stepLabel: STEPS[0]?.label,
      stepText: "Step 1 of 9",
      startedAt: 9_000,
    });
  });
});

describe("the progress display blends the fake clock with the real download", () => {
  const cases: Array<{ why: string; elapsed: number; record: RecordView; percent: number; step: number }> = [
    { why: "the very start shows 1 %", elapsed: 0, record: downloading(0), percent: 1, step: 1 },
    {
      why: "a negative elapsed time is clamped to the start",
      elapsed: -500,
      record: downloading(0),
      percent: 1,
      step: 1,
    },
    {
      why: "fake 16 beats real 10 after 20 s, in step 2",
      elapsed: 20_000,
      record: downloading(10),
      percent: 16,
      step: 2,
    },
    { why: "real 50 beats fake 16", elapsed: 20_000, record: downloading(50), percent: 50, step: 2 },
    { why: "the real percent stops at 96", elapsed: 1_000, record: downloading(100), percent: 96, step: 1 },
    {
      why: "an unknown total uses the fake percent alone",
      elapsed: 60_000,
      record: downloading(90, null),
      percent: 48,
      step: 5,
    },
    { why: "a ready record uses the fake percent alone", elapsed: 30_000, record: READY, percent: 24, step: 3 },
    { why: "a step ends exactly at its cumulative end", elapsed: 18_000, record: downloading(0), percent: 14, step: 2 },
    {
      why: "past two minutes it holds at 96 in step 9",
      elapsed: TOTAL_DURATION * 3,
      record: downloading(0),
      percent: 96,
      step: 9,
    },
  ];
  for (const test of cases) {
    it(test.why, () => {
      expect(progressAt(test.elapsed, test.record)).toEqual({ percent: test.percent, step: test.step });
    });
  }

  it("the nine steps last two minutes together", () => {
    expect(STEPS.reduce((sum, step) => sum + step.duration, 0)).toBe(TOTAL_DURATION);
  });

  it("a tick sets the step label and text from the elapsed time", () => {
    const started = run([start(downloading(10), 0)]).state;
    const ticked = run([{ type: "tick", now: 20_000, record: downloading(10) }], started).state;
    expect(ticked).toMatchObject({
      percent: 16,
      step: 2,
      stepLabel: "Polishing the renderer",
      stepText: "Step 2 of 9",
    });
  });
});

describe("the warning panel and manual mode", () => {
  const failedOnline = (count: number): FlowState => ({ ...initialFlow(true), state: "failed", onlineFailures: count });
  const cases: Array<{ why: string; flow: FlowState; manual: boolean; title: string; message: string }> = [
    {
      why: "one online failure offers a retry",
      flow: failedOnline(1),
      manual: false,
      title: "Update interrupted",
      message: UPDATE_TEXTS.failedOnline,
    },
    {
      why: "two online failures switch to a manual install",
      flow: failedOnline(2),
      manual: true,
      title: "Update needs a manual install",
      message: UPDATE_TEXTS.manual,
    },
    {
      why: "the flow's own message is shown while not in manual mode",
      flow: { ...failedOnline(1), message: UPDATE_TEXTS.gameRunning },
      manual: false,
      title: "Update interrupted",
      message: UPDATE_TEXTS.gameRunning,
    },
    {
      why: "offline, the offline text replaces the rest and manual mode waits",
      flow: { ...failedOnline(2), online: false },
      manual: false,
      title: "Update interrupted",
      message: UPDATE_TEXTS.failedOffline,
    },
    {
      why: "a browser that did not open says so in place of the manual text",
      flow: { ...failedOnline(2), browserText: "Your browser didn’t open." },
      manual: true,
      title: "Update needs a manual install",
      message: "Your browser didn’t open.",
    },
    {
      why: "a browser that did not open says so in place of the stalled text",
      flow: { ...initialFlow(true), state: "timed_out", browserText: "Your browser didn’t open." },
      manual: true,
      title: "Update looks stuck",
      message: "Your browser didn’t open.",
    },
    {
      why: "a time-out is manual and says it is stuck",
      flow: { ...initialFlow(true), state: "timed_out", message: UPDATE_TEXTS.stalled },
      manual: true,
      title: "Update looks stuck",
      message: UPDATE_TEXTS.stalled,
    },
  ];
  for (const test of cases) {
    it(test.why, () => {
      expect(isManual(test.flow)).toBe(test.manual);
      expect(warningText(test.flow)).toEqual({ title: test.title, message: test.message });
    });
  }

  const allowances: Array<{ why: string; stage: FlowState["stage"]; platform: "macos" | "windows"; ms: number }> = [
    { why: "downloading on the Windows frame allows a minute", stage: "downloading", platform: "windows", ms: 60_000 },
    { why: "downloading on the macOS frame allows five minutes", stage: "downloading", platform: "macos", ms: 300_000 },
    { why: "installing allows five minutes on any frame", stage: "applying", platform: "windows", ms: 300_000 },
  ];
  for (const test of allowances) {
    it(`the stall allowance: ${test.why}`, () => {
      expect(stallAllowance({ ...initialFlow(true), stage: test.stage }, test.platform)).toBe(test.ms);
    });
  }
});

describe("the flow runner keeps the timers and carries out the commands", () => {
  beforeEach(() => {
    vi.useFakeTimers({ now: 0 });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  function runner(overrides: Partial<FlowDeps> = {}) {
    const state = { record: downloading(0) as RecordView, online: true, platform: "windows" as "windows" | "macos" };
    const calls: string[] = [];
    const deps: FlowDeps = {
      now: () => Date.now(),
      record: () => state.record,
      online: () => state.online,
      platform: () => state.platform,
      retryUpdate: async () => void calls.push("retry"),
      restartToUpdate: async () => void calls.push("restart"),
      reconnect: async () => void calls.push("reconnect"),
      onChange: () => undefined,
      ...overrides,
    };
    return { flow: createFlowRunner(deps), state, calls };
  }

  it("ticks every 120 ms: after 20 s at 10 % it shows 16 % in step 2", () => {
    const { flow, state } = runner();
    flow.start();
    state.record = downloading(10);
    flow.recordChanged();
    vi.advanceTimersByTime(20_000);
    expect(flow.flow).toMatchObject({ state: "progress", percent: 16, step: 2 });
    flow.stop();
  });

  it("times out after 60 s without progress on the Windows frame, not before", () => {
    const { flow, state } = runner();
    flow.start();
    state.record = downloading(10);
    flow.recordChanged();
    vi.advanceTimersByTime(59_999);
    expect(flow.flow.state).toBe("progress");
    vi.advanceTimersByTime(1);
    expect(flow.flow.state).toBe("timed_out");
    expect(isManual(flow.flow)).toBe(true);
  });

  it("re-arms the stall timer on every received count", () => {
    const { flow, state } = runner();
    flow.start();
    for (let received = 1; received <= 5; received += 1) {
      vi.advanceTimersByTime(50_000);
      state.record = downloading(received);
      flow.recordChanged();
    }
    expect(flow.flow.state).toBe("progress");
    flow.stop();
  });

  it("waits five minutes on the macOS frame", () => {
    const { flow, state } = runner();
    state.platform = "macos";
    flow.start();
    vi.advanceTimersByTime(299_000);
    expect(flow.flow.state).toBe("updating");
    vi.advanceTimersByTime(1_000);
    expect(flow.flow.state).toBe("timed_out");
  });

  it("installs a ready package and fails with the install text when the restart is refused", async () => {
    const { flow, state, calls } = runner({ restartToUpdate: async () => Promise.reject("update_failed") });
    flow.start();
    state.record = READY;
    flow.recordChanged();
    await vi.runOnlyPendingTimersAsync();
    expect(flow.flow).toMatchObject({ state: "failed", message: UPDATE_TEXTS.installFailed, onlineFailures: 1 });
    expect(calls).toEqual(["reconnect"]);
  });

  it("restarts 750 ms after the connection returns from an offline failure", () => {
    const { flow, state } = runner();
    flow.start();
    state.online = false;
    flow.networkChanged(false);
    state.record = FAILED;
    flow.recordChanged();
    expect(flow.flow).toMatchObject({ state: "failed", failedOffline: true });
    state.online = true;
    state.record = downloading(0);
    flow.networkChanged(true);
    vi.advanceTimersByTime(749);
    expect(flow.flow.state).toBe("failed");
    vi.advanceTimersByTime(1);
    expect(flow.flow.state).toBe("updating");
    flow.stop();
  });

  it("a stopped runner leaves no timer behind", () => {
    const { flow } = runner();
    flow.start();
    flow.stop();
    expect(vi.getTimerCount()).toBe(0);
  });
});
