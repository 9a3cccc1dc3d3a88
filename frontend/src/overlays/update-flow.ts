// The required-update flow as a pure state machine: every input is an event, every outside effect
// (asking the native side to retry or install, reconnecting) comes back as a command for the runner.
// Time enters only through the events, so the rules can be checked case by case without timers.

import type { UpdatePhase } from "./update-record";
import { UPDATE_TEXTS } from "./update-texts";

export type FlowStateName = "available" | "updating" | "progress" | "failed" | "timed_out";
export type Stage = "preparing" | "downloading" | "applying" | null;
export type FramePlatform = "macos" | "windows";

export interface FlowState {
  state: FlowStateName;
  /** The percent as computed; the view rounds it. */
  percent: number;
  step: number;
  stepLabel: string | null;
  stepText: string | null;
  stage: Stage;
  message: string | null;
  /** Set when "Download latest" could not open the browser; it outranks the other messages. */
  browserText: string | null;
  online: boolean;
  failedOffline: boolean;
  startedAt: number;
  onlineFailures: number;
  retryInFlight: boolean;
}

/** What the flow knows of the update record. */
export interface RecordView {
  phase: UpdatePhase;
  received: number;
  total: number | null;
}

export type FlowEvent =
  | { type: "start"; now: number; record: RecordView }
  | { type: "record"; record: RecordView }
  | { type: "retry-ended" }
  | { type: "tick"; now: number; record: RecordView }
  | { type: "install-failed"; text: string; counted: boolean }
  | { type: "stalled" }
  | { type: "network"; online: boolean }
  | { type: "browser-failed"; text: string };

export type FlowCommand = "retry" | "install" | "reconnect" | "restart-soon";

export interface Transition {
  state: FlowState;
  commands: FlowCommand[];
}

export const STEPS: readonly { duration: number; label: string }[] = [
  { duration: 18_000, label: "Warming up Orlume Games" },
  { duration: 8_000, label: "Polishing the renderer" },
  { duration: 22_000, label: "Refreshing your library" },
  { duration: 6_000, label: "Syncing your downloads" },
  { duration: 20_000, label: "Tuning physics" },
  { duration: 5_000, label: "Loading new shaders" },
  { duration: 16_000, label: "Checking your games" },
  { duration: 10_000, label: "Packaging the update" },
  { duration: 15_000, label: "Almost ready to relaunch" },
];

export const TOTAL_DURATION = 120_000;
export const TICK_MS = 120;
export const ONLINE_RESTART_MS = 750;
const STALL_MS = 60_000;
const SLOW_STALL_MS = 300_000;
const MAX_PERCENT = 96;

export function initialFlow(online: boolean): FlowState {
  return {
    state: "available",
    percent: 0,
    step: 1,
    stepLabel: null,
    stepText: null,
    stage: null,
    message: null,
    browserText: null,
    online,
    failedOffline: false,
    startedAt: 0,
    onlineFailures: 0,
    retryInFlight: false,
  };
}

export function isUpdating(flow: FlowState): boolean {
  return flow.state === "updating" || flow.state === "progress";
}

/** Only "Download latest" is offered. */
export function isManual(flow: FlowState): boolean {
  return flow.state === "timed_out" || (flow.state === "failed" && flow.online && flow.onlineFailures >= 2);
}

/** How long the flow waits for a sign of progress; the runner re-arms it when this key changes. */
export function stallAllowance(flow: FlowState, platform: FramePlatform): number {
  return flow.stage === "applying" || platform === "macos" ? SLOW_STALL_MS : STALL_MS;
}

function stepAt(elapsed: number): number {
  let end = 0;
  for (const [index, step] of STEPS.entries()) {
    end += step.duration;
    if (end > elapsed) return index + 1;
  }
  return STEPS.length;
}

function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, value));
}

export function progressAt(elapsed: number, record: RecordView): { percent: number; step: number } {
  const time = clamp(elapsed, 0, TOTAL_DURATION);
  let percent = time === 0 ? 1 : clamp(Math.round((time / TOTAL_DURATION) * MAX_PERCENT), 1, MAX_PERCENT);
  if (record.phase === "downloading" && record.total !== null && record.total > 0) {
    const real = clamp(Math.round((record.received / record.total) * 100), 1, MAX_PERCENT);
    percent = Math.max(percent, real);
  }
  return { percent, step: stepAt(time) };
}

function withStep(flow: FlowState, step: number): FlowState {
  const label = STEPS[step - 1]?.label ?? null;
  return { ...flow, step, stepLabel: label, stepText: `Step ${step} of ${STEPS.length}` };
}

function fail(flow: FlowState, message: string | null, counted: boolean): FlowState {
  return {
    ...flow,
    state: "failed",
    stage: null,
    retryInFlight: false,
    onlineFailures: flow.online && counted ? flow.onlineFailures + 1 : flow.onlineFailures,
    failedOffline: !flow.online,
    message,
  };
}

function install(flow: FlowState): Transition {
  return { state: { ...flow, state: "progress", stage: "applying" }, commands: ["install"] };
}

/** Follows the record while updating and not yet installing. */
function follow(flow: FlowState, record: RecordView): Transition {
  if (!isUpdating(flow) || flow.stage === "applying") return { state: flow, commands: [] };
  const current = record.phase === "failed" ? flow : { ...flow, retryInFlight: false };
  if (record.phase === "failed") {
    return { state: current.retryInFlight ? current : fail(current, null, true), commands: [] };
  }
  if (record.phase === "ready") return install(current);
  if (record.received > 0) return { state: { ...current, state: "progress", stage: "downloading" }, commands: [] };
  return { state: current, commands: [] };
}

function start(flow: FlowState, now: number, record: RecordView): Transition {
  const started = withStep(
    {
      ...flow,
      failedOffline: false,
      state: "updating",
      startedAt: now,
      percent: 1,
      stage: "preparing",
      message: null,
      browserText: null,
    },
    1,
  );
  if (record.phase !== "failed") return follow(started, record);
  return { state: { ...started, retryInFlight: true }, commands: ["retry"] };
}

function tick(flow: FlowState, now: number, record: RecordView): FlowState {
  if (!isUpdating(flow)) return flow;
  const { percent, step } = progressAt(now - flow.startedAt, record);
  return { ...withStep(flow, step), percent };
}

export function advance(flow: FlowState, event: FlowEvent): Transition {
  switch (event.type) {
    case "start":
      return start(flow, event.now, event.record);
    case "record":
      return follow(flow, event.record);
    case "retry-ended":
      return flow.retryInFlight ? { state: fail(flow, null, true), commands: [] } : { state: flow, commands: [] };
    case "tick":
      return { state: tick(flow, event.now, event.record), commands: [] };
    case "install-failed":
      return {
        state: fail(flow, event.text, event.counted),
        commands: event.counted ? ["reconnect"] : [],
      };
    case "stalled":
      if (!isUpdating(flow)) return { state: flow, commands: [] };
      return flow.online
        ? { state: { ...flow, state: "timed_out", stage: null, message: UPDATE_TEXTS.stalled }, commands: [] }
        : { state: fail(flow, null, false), commands: [] };
    case "network": {
      const back = event.online && !flow.online && flow.failedOffline && flow.state === "failed";
      return { state: { ...flow, online: event.online }, commands: back ? ["restart-soon"] : [] };
    }
    case "browser-failed":
      return { state: { ...flow, browserText: event.text }, commands: [] };
  }
}
