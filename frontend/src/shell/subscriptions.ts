// Subscriptions that resolve after a wait: one that resolves after its owner went away is removed at once.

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
