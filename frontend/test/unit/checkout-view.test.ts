import { describe, expect, it } from "vitest";
import { problemText, sparks } from "../../src/checkout/texts";
import { dialogFacts, type LocalProblem } from "../../src/checkout/view";
import { prompt, stateMessage } from "./checkout-support";

describe("the facts that choose the dialog's view and buttons", () => {
  const cases = [
    {
      why: "an undecided prompt is approved",
      shown: prompt(),
      expect: { view: "approve", short: false, blocked: false, single: true },
    },
    { why: "a decided prompt waits", shown: prompt({ decided: true }), expect: { view: "waiting" } },
    { why: "pending waits", shown: prompt({ state: "pending", requestId: "r1" }), expect: { view: "waiting" } },
    { why: "manual review waits", shown: prompt({ state: "manual_review" }), expect: { view: "waiting" } },
    { why: "purchased is done", shown: prompt({ state: "purchased" }), expect: { view: "done" } },
    { why: "an unknown state has ended", shown: prompt({ state: "something_new" }), expect: { view: "ended" } },
    { why: "a balance below the price is short", shown: prompt({ balance: 100 }), expect: { short: true } },
    { why: "an unknown balance is never short", shown: prompt({ balance: null }), expect: { short: false } },
    {
      why: "a short balance only counts while undecided",
      shown: prompt({ balance: 100, decided: true }),
      expect: { short: false },
    },
    {
      why: "a single line of quantity 3 is not single",
      shown: prompt({ lines: [{ name: "Gem", quantity: 3, unitSparks: 400, lineSparks: 1200 }] }),
      expect: { single: false },
    },
    {
      why: "two lines are not single",
      shown: prompt({ lines: [prompt().lines[0]!, prompt().lines[0]!] }),
      expect: { single: false },
    },
    {
      why: "a changed price blocks",
      shown: prompt({ problem: "changed" }),
      expect: { blocked: true, showsProblemNotice: true },
    },
    { why: "a rate limit does not block", shown: prompt({ problem: "rate_limited" }), expect: { blocked: false } },
    {
      why: "insufficient funds is recognised in rejected",
      shown: prompt({ state: "rejected", errorCode: "insufficient_funds" }),
      expect: { insufficientFunds: true, view: "ended" },
    },
    {
      why: "a pending prompt's problem has no problem notice",
      shown: prompt({ state: "pending", problem: "busy" }),
      expect: { showsProblemNotice: false },
    },
  ] as const;

  it.each(cases)("$why", ({ shown, expect: expected }) => {
    expect(dialogFacts(stateMessage(1, 1), shown, null)).toMatchObject(expected);
  });

  it("blocks when spending is not allowed", () => {
    expect(dialogFacts(stateMessage(1, 1, prompt(), "underage"), prompt(), null)).toMatchObject({
      blocked: true,
      spendingAllowed: false,
    });
  });

  const local: LocalProblem = { promptId: "prompt-1", version: 1, problem: "rate_limited" };
  const localCases = [
    {
      why: "a local problem of the same version is shown",
      shown: prompt({ problem: "busy" }),
      problem: "rate_limited",
    },
    {
      why: "a local problem of another version is not",
      shown: prompt({ version: 2, problem: "busy" }),
      problem: "busy",
    },
    { why: "a local problem of another prompt is not", shown: prompt({ id: "prompt-2" }), problem: null },
  ];

  it.each(localCases)("$why", ({ shown, problem }) => {
    expect(dialogFacts(stateMessage(1, 1), shown, local).problem).toBe(problem);
  });
});

describe("the dialog's texts", () => {
  it.each([
    [0, "0 Sparks"],
    [1200, "1,200 Sparks"],
    [1234567, "1,234,567 Sparks"],
  ])("writes %d as %s", (amount, text) => {
    expect(sparks(amount)).toBe(text);
  });

  it.each(["unavailable", "busy", "invalid_request", "toString", "__proto__"])(
    "reads the problem %s as unreachable",
    (problem) => {
      expect(problemText(problem)).toEqual({ title: "Couldn’t reach Orlume. Try again.", body: null });
    },
  );
});
