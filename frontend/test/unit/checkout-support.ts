// Small builders for the checkout page's records.

import type { Prompt, StateMessage } from "../../src/checkout/records";

export function prompt(overrides: Partial<Prompt> = {}): Prompt {
  return {
    id: "prompt-1",
    playerId: "player-1",
    version: 1,
    state: "awaiting_approval",
    decided: false,
    requestId: null,
    gameName: "Lantern Keep",
    lines: [{ name: "Gem pack", quantity: 1, unitSparks: 1200, lineSparks: 1200 }],
    totalSparks: 1200,
    balance: 5000,
    errorCode: null,
    problem: null,
    ...overrides,
  };
}

export function stateMessage(
  epoch: number,
  revision: number,
  shown: Prompt | null = prompt(),
  spending = "allowed",
): StateMessage {
  return { epoch, checkout: { revision, prompt: shown }, spending };
}

/** The same message in the form the host sends it. */
export function wire(message: StateMessage): Record<string, unknown> {
  return { kind: "snapshot", ...structuredClone(message) };
}
