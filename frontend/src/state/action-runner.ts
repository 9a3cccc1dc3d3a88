// The page's action runner: one job at a time (a call while one runs is ignored, not queued), the
// running job's id exposed as the busy id, the error notice cleared at the start and set on failure.
// The app root makes the one runner; the shell's views and the overlays share it.

import { useMemo, useRef, useState } from "preact/hooks";
import { displayMessage, isUnexpected } from "../client/native-error";

export interface ActionHooks {
  busyChanged(id: string | null): void;
  showError(text: string | null): void;
  /** An unexpected failure, for the crash reporter, tagged with the job id. */
  reportFailure(error: unknown, id: string): void;
}

export interface ActionRunner {
  readonly busyId: string | null;
  /** Resolves when the job ended (or at once when it was ignored); never rejects. */
  run(id: string, job: () => Promise<unknown>): Promise<void>;
}

export function createActionRunner(hooks: ActionHooks): ActionRunner {
  let busyId: string | null = null;
  return {
    get busyId() {
      return busyId;
    },
    async run(id, job) {
      if (busyId !== null) return;
      busyId = id;
      hooks.busyChanged(id);
      hooks.showError(null);
      try {
        await job();
      } catch (error) {
        hooks.showError(displayMessage(error));
        if (isUnexpected(error)) hooks.reportFailure(error, id);
      } finally {
        busyId = null;
        hooks.busyChanged(null);
      }
    },
  };
}

/** The runner for a component tree: its busy id is render state, its `run` stays the same function. */
export function useActionRunner(hooks: Omit<ActionHooks, "busyChanged">): ActionRunner {
  const [busyId, setBusyId] = useState<string | null>(null);
  const latest = useRef(hooks);
  latest.current = hooks;
  const runner = useMemo(
    () =>
      createActionRunner({
        busyChanged: setBusyId,
        showError: (text) => latest.current.showError(text),
        reportFailure: (error, id) => latest.current.reportFailure(error, id),
      }),
    [],
  );
  return useMemo(() => ({ busyId, run: runner.run }), [busyId, runner]);
}
