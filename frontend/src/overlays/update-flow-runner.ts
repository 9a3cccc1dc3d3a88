// Drives the required-update flow: feeds it the record, the network and the clock, carries out its
// commands and keeps its two timers (the 120 ms progress tick and the stall timer). No view code here.

import {
  advance,
  initialFlow,
  isUpdating,
  ONLINE_RESTART_MS,
  stallAllowance,
  TICK_MS,
  type FlowCommand,
  type FlowEvent,
  type FlowState,
  type FramePlatform,
  type RecordView,
} from "./update-flow";
import { installFailure } from "./update-texts";

export interface FlowDeps {
  now(): number;
  record(): RecordView;
  online(): boolean;
  platform(): FramePlatform;
  retryUpdate(): Promise<unknown>;
  restartToUpdate(): Promise<unknown>;
  reconnect(): Promise<unknown>;
  onChange(flow: FlowState): void;
}

export interface FlowRunner {
  readonly flow: FlowState;
  /** "Update now", "Retry update". */
  start(): void;
  /** The record's phase or received count changed. */
  recordChanged(): void;
  networkChanged(online: boolean): void;
  platformChanged(): void;
  /** "Download latest" could not open the browser. */
  browserFailed(text: string): void;
  stop(): void;
}

export function createFlowRunner(deps: FlowDeps): FlowRunner {
  let flow = initialFlow(deps.online());
  let ticker: ReturnType<typeof setInterval> | null = null;
  let stall: { timer: ReturnType<typeof setTimeout>; key: string } | null = null;
  let restartSoon: ReturnType<typeof setTimeout> | null = null;
  let stopped = false;

  const dispatch = (event: FlowEvent) => {
    if (stopped) return;
    const next = advance(flow, event);
    const changed = next.state !== flow;
    flow = next.state;
    keepTimers();
    for (const command of next.commands) carryOut(command);
    if (changed) deps.onChange(flow);
  };

  const keepTimers = () => {
    if (isUpdating(flow) && ticker === null) {
      ticker = setInterval(() => dispatch({ type: "tick", now: deps.now(), record: deps.record() }), TICK_MS);
    } else if (!isUpdating(flow) && ticker !== null) {
      clearInterval(ticker);
      ticker = null;
    }
    // Re-armed by a new attempt, a new received count, a new stage or another frame platform.
    const platform = deps.platform();
    const key = isUpdating(flow) ? `${flow.startedAt}|${deps.record().received}|${flow.stage}|${platform}` : null;
    if (stall?.key === key) return;
    if (stall) clearTimeout(stall.timer);
    stall = null;
    if (key === null) return;
    const timer = setTimeout(() => dispatch({ type: "stalled" }), stallAllowance(flow, platform));
    stall = { key, timer };
  };

  const carryOut = (command: FlowCommand) => {
    switch (command) {
      case "retry":
        deps
          .retryUpdate()
          .catch(() => undefined)
          .finally(() => dispatch({ type: "retry-ended" }));
        return;
      case "install":
        deps.restartToUpdate().catch((error: unknown) => {
          if (flow.stage !== "applying") return;
          const failure = installFailure(error);
          dispatch({ type: "install-failed", text: failure.text, counted: !failure.gameRunning });
        });
        return;
      case "reconnect":
        deps.reconnect().catch(() => undefined);
        return;
      case "restart-soon":
        if (restartSoon !== null) clearTimeout(restartSoon);
        restartSoon = setTimeout(() => {
          restartSoon = null;
          if (flow.state === "failed" && flow.online) start();
        }, ONLINE_RESTART_MS);
        return;
    }
  };

  const start = () => dispatch({ type: "start", now: deps.now(), record: deps.record() });

  return {
    get flow() {
      return flow;
    },
    start,
    recordChanged: () => dispatch({ type: "record", record: deps.record() }),
    networkChanged: (online) => dispatch({ type: "network", online }),
    platformChanged: () => keepTimers(),
    browserFailed: (text) => dispatch({ type: "browser-failed", text }),
    stop() {
      stopped = true;
      if (ticker !== null) clearInterval(ticker);
      if (stall) clearTimeout(stall.timer);
      if (restartSoon !== null) clearTimeout(restartSoon);
      ticker = null;
      stall = null;
      restartSoon = null;
    },
  };
}
