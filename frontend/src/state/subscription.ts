// Subscriptions that resolve after a wait (native events, the link slot, the payment view): one that
// resolves after its owner went away is removed at once.

import { useEffect } from "preact/hooks";
import type { Unlisten } from "../native/bridge";

export function holdSubscription(
  started: Promise<Unlisten>,
  onFailure: (error: unknown) => void = () => undefined,
): Unlisten {
  let stop: Unlisten | null = null;
  let gone = false;
  started.then(
    (unlisten) => {
      if (gone) unlisten();
      else stop = unlisten;
    },
    (error: unknown) => {
      if (!gone) onFailure(error);
    },
  );
  return () => {
    gone = true;
    stop?.();
  };
}

/** Holds the subscription `start` makes while the component is mounted and `inputs` stay the same. */
export function useSubscription(start: () => Promise<Unlisten>, inputs: ReadonlyArray<unknown>): void {
  useEffect(() => holdSubscription(start()), inputs);
}
