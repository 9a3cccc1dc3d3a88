// Which state message the page shows.

import type { StateMessage } from "./records";

/**
 * The shown state after `incoming` arrives: the current one stays only when it belongs to the same
 * epoch and is strictly newer; a new epoch always wins and an equal revision replaces.
 */
export function nextState(current: StateMessage | null, incoming: StateMessage): StateMessage {
  if (current && current.epoch === incoming.epoch && current.checkout.revision > incoming.checkout.revision) {
    return current;
  }
  return incoming;
}

/** One dialog instance per epoch and prompt id; a new revision of the same prompt keeps it. */
export function dialogKey(state: StateMessage): string | null {
  const prompt = state.checkout.prompt;
  return prompt ? `${state.epoch}:${prompt.id}` : null;
}
