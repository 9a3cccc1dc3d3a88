// Polls a pending purchase's status for as long as the prompt stays pending with the same request.

import { useEffect, useRef, useState } from "preact/hooks";
import type { Prompt } from "./records";
import { StatusPolling } from "./status-polling";
import type { Decision } from "./use-decision";

export function useStatusPolling(prompt: Prompt, decision: Decision): boolean {
  const [slow, setSlow] = useState(false);
  const latest = useRef(decision);
  latest.current = decision;
  const pendingRequest = prompt.state === "pending" ? `pending:${prompt.requestId ?? ""}` : null;
  useEffect(() => {
    if (pendingRequest === null) return undefined;
    const polling = new StatusPolling({
      inFlight: () => latest.current.inFlight(),
      check: () => void latest.current.decide("check"),
      slow: setSlow,
    });
    polling.start();
    return () => polling.stop();
  }, [pendingRequest]);
  return slow;
}
