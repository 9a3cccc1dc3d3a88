// The one routine behind every button of a dialog: at most one request in flight, and a failure
// becomes the local problem of the prompt version it was about.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import { UNAVAILABLE } from "./pending-actions";
import type { Action, ActionKind, StateMessage } from "./records";
import type { PromptHost } from "./session";
import type { LocalProblem } from "./view";

export interface Decision {
  busy: boolean;
  local: LocalProblem | null;
  inFlight(): boolean;
  decide(kind: ActionKind): Promise<boolean>;
}

export function useDecision(session: PromptHost, state: StateMessage): Decision {
  const [busy, setBusy] = useState(false);
  const [local, setLocal] = useState<LocalProblem | null>(null);
  const inFlight = useRef(false);
  const latest = useRef(state);
  latest.current = state;
  const mounted = useRef(true);
  useEffect(
    () => () => {
      mounted.current = false;
    },
    [],
  );

  const decide = useCallback(
    async (kind: ActionKind) => {
      const { epoch, checkout } = latest.current;
      const prompt = checkout.prompt;
      if (inFlight.current || !prompt) return false;
      inFlight.current = true;
      setBusy(true);
      setLocal(null);
      const action: Action =
        kind === "confirm" ? { kind, promptId: prompt.id, version: prompt.version } : { kind, promptId: prompt.id };
      try {
        await session.act(epoch, action);
        return true;
      } catch (failure) {
        const problem = typeof failure === "string" ? failure : UNAVAILABLE;
        if (mounted.current) setLocal({ promptId: prompt.id, version: prompt.version, problem });
        return false;
      } finally {
        inFlight.current = false;
        if (mounted.current) setBusy(false);
      }
    },
    [session],
  );

  return { busy, local, inFlight: () => inFlight.current, decide };
}
