import { describe, expect, it } from "vitest";
import { readStateMessage } from "../../src/checkout/records";
import { dialogKey, nextState } from "../../src/checkout/state";
import { prompt, stateMessage } from "./checkout-support";

describe("which state message the checkout page shows", () => {
  const cases = [
    { why: "the first message is taken", current: null, incoming: stateMessage(1, 4), shows: "incoming" },
    {
      why: "a newer revision of the same epoch replaces",
      current: stateMessage(1, 4),
      incoming: stateMessage(1, 5),
      shows: "incoming",
    },
    { why: "an equal revision replaces", current: stateMessage(1, 4), incoming: stateMessage(1, 4), shows: "incoming" },
    {
      why: "a lower revision of the same epoch is ignored",
      current: stateMessage(1, 4),
      incoming: stateMessage(1, 3),
      shows: "current",
    },
    {
      why: "a new epoch wins even with a lower revision",
      current: stateMessage(1, 4),
      incoming: stateMessage(2, 1),
      shows: "incoming",
    },
    {
      why: "an older epoch also replaces: only the revision of one epoch orders",
      current: stateMessage(2, 4),
      incoming: stateMessage(1, 1),
      shows: "incoming",
    },
  ] as const;

  it.each(cases)("$why", ({ current, incoming, shows }) => {
    const result = nextState(current, incoming);
    expect(result).toBe(shows === "incoming" ? incoming : current);
  });
});

describe("when a dialog instance starts anew", () => {
  const cases = [
    {
      why: "a new revision of the same prompt keeps the instance",
      a: stateMessage(1, 1),
      b: stateMessage(1, 2),
      same: true,
    },
    {
      why: "a new epoch with the same prompt id starts fresh",
      a: stateMessage(1, 1),
      b: stateMessage(2, 1),
      same: false,
    },
    {
      why: "a new prompt id on the same epoch starts fresh",
      a: stateMessage(1, 1),
      b: stateMessage(1, 2, prompt({ id: "prompt-2" })),
      same: false,
    },
  ];

  it.each(cases)("$why", ({ a, b, same }) => {
    expect(dialogKey(a) === dialogKey(b)).toBe(same);
  });

  it("shows no dialog for a state without a prompt", () => {
    expect(dialogKey(stateMessage(1, 1, null))).toBeNull();
  });
});

describe("reading a state message from the host", () => {
  const cases = [
    { why: "a missing checkout reads as no prompt", message: { kind: "snapshot", epoch: 3 } },
    {
      why: "a prompt without an id reads as no prompt",
      message: { kind: "snapshot", epoch: 3, checkout: { revision: 1, prompt: { state: "pending" } } },
    },
    {
      why: "a checkout that is not an object reads as no prompt",
      message: { kind: "snapshot", epoch: 3, checkout: "x" },
    },
  ];

  it.each(cases)("$why", ({ message }) => {
    expect(readStateMessage(message).checkout.prompt).toBeNull();
  });

  it("keeps an unknown balance as null instead of zero", () => {
    const read = readStateMessage({
      epoch: 1,
      checkout: { revision: 1, prompt: { ...prompt(), balance: null } },
      spending: "allowed",
    });
    expect(read.checkout.prompt?.balance).toBeNull();
  });
});
