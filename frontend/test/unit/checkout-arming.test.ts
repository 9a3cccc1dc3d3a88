import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ARM_DELAY_MS, Arming } from "../../src/checkout/arming";

type Step =
  | { at: "focus" | "blur" }
  | { at: "wait"; ms: number }
  | { at: "pointer"; button: string }
  | { at: "key"; button: string; key: string; repeat?: boolean };

function run(steps: Step[], clicked = "confirm"): boolean {
  const arming = new Arming(() => undefined);
  for (const step of steps) {
    if (step.at === "focus") arming.focus();
    else if (step.at === "blur") arming.blur();
    else if (step.at === "wait") vi.advanceTimersByTime(step.ms);
    else if (step.at === "pointer") arming.pointerDown(step.button);
    else if (step.at === "key") arming.keyDown(step.button, step.key, step.repeat ?? false);
  }
  return arming.click(clicked);
}

describe("arming of the guarded buttons", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const cases: { why: string; steps: Step[]; acts: boolean; clicked?: string }[] = [
    {
      why: "a press after the delay acts",
      steps: [{ at: "focus" }, { at: "wait", ms: ARM_DELAY_MS }, { at: "pointer", button: "confirm" }],
      acts: true,
    },
    {
      why: "a press just before the delay does nothing",
      steps: [{ at: "focus" }, { at: "wait", ms: ARM_DELAY_MS - 1 }, { at: "pointer", button: "confirm" }],
      acts: false,
    },
    {
      why: "a press begun before arming and released after does nothing",
      steps: [{ at: "focus" }, { at: "pointer", button: "confirm" }, { at: "wait", ms: ARM_DELAY_MS }],
      acts: false,
    },
    {
      why: "a click without a press does nothing",
      steps: [{ at: "focus" }, { at: "wait", ms: ARM_DELAY_MS }],
      acts: false,
    },
    {
      why: "a press on another button does not act for this one",
      steps: [{ at: "focus" }, { at: "wait", ms: ARM_DELAY_MS }, { at: "pointer", button: "sparks" }],
      acts: false,
    },
    {
      why: "Enter on an armed button acts",
      steps: [{ at: "focus" }, { at: "wait", ms: ARM_DELAY_MS }, { at: "key", button: "confirm", key: "Enter" }],
      acts: true,
    },
    {
      why: "Space on an armed button acts",
      steps: [{ at: "focus" }, { at: "wait", ms: ARM_DELAY_MS }, { at: "key", button: "confirm", key: " " }],
      acts: true,
    },
    {
      why: "a held Enter (auto-repeat) does not act",
      steps: [
        { at: "focus" },
        { at: "wait", ms: ARM_DELAY_MS },
        { at: "key", button: "confirm", key: "Enter", repeat: true },
      ],
      acts: false,
    },
    {
      why: "losing focus disarms and forgets the press",
      steps: [{ at: "focus" }, { at: "wait", ms: ARM_DELAY_MS }, { at: "pointer", button: "confirm" }, { at: "blur" }],
      acts: false,
    },
    {
      why: "losing focus cancels the pending arming",
      steps: [
        { at: "focus" },
        { at: "blur" },
        { at: "wait", ms: ARM_DELAY_MS * 2 },
        { at: "pointer", button: "confirm" },
      ],
      acts: false,
    },
    {
      why: "focus again restarts the delay",
      steps: [
        { at: "focus" },
        { at: "wait", ms: ARM_DELAY_MS },
        { at: "focus" },
        { at: "wait", ms: ARM_DELAY_MS - 1 },
        { at: "pointer", button: "confirm" },
      ],
      acts: false,
    },
    {
      why: "arming forgets a press made while disarmed",
      steps: [
        { at: "focus" },
        { at: "wait", ms: ARM_DELAY_MS },
        { at: "pointer", button: "confirm" },
        { at: "focus" },
        { at: "wait", ms: ARM_DELAY_MS },
      ],
      acts: false,
    },
    {
      why: "never focused, never armed",
      steps: [
        { at: "wait", ms: ARM_DELAY_MS * 3 },
        { at: "pointer", button: "confirm" },
      ],
      acts: false,
    },
  ];

  it.each(cases)("$why", ({ steps, acts, clicked }) => {
    expect(run(steps, clicked)).toBe(acts);
  });

  it("forgets the press after each click, so a second click needs a new press", () => {
    const arming = new Arming(() => undefined);
    arming.focus();
    vi.advanceTimersByTime(ARM_DELAY_MS);
    arming.pointerDown("confirm");
    expect([arming.click("confirm"), arming.click("confirm")]).toEqual([true, false]);
  });

  it("reports each change of the armed state once", () => {
    const changes: boolean[] = [];
    const arming = new Arming((armed) => changes.push(armed));
    arming.focus();
    vi.advanceTimersByTime(ARM_DELAY_MS);
    arming.focus();
    arming.blur();
    expect(changes).toEqual([true, false]);
  });
});
