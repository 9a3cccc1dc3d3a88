// The shape of the shell's action runner as the overlays use it, and a stand-in with the same rules
// for when the overlays are mounted without one: one job at a time, a call while one runs is ignored.

import { useCallback, useRef, useState } from "preact/hooks";

export type RunAction = (id: string, job: () => Promise<unknown>) => unknown;

export interface ActionRunner {
  runAction: RunAction;
  busyId: string | null;
}

export function useLocalActionRunner(): ActionRunner {
  const [busyId, setBusyId] = useState<string | null>(null);
  const running = useRef(false);
  const runAction = useCallback<RunAction>((id, job) => {
    if (running.current) return;
    running.current = true;
    setBusyId(id);
    return job()
      .catch(() => undefined)
      .finally(() => {
        running.current = false;
        setBusyId(null);
      });
  }, []);
  return { runAction, busyId };
}
