// The page's one action runner. Each action runs under a key; the keys in flight are the pending
// actions, so each button can show its own "…ing" label and stay enabled while another action runs.
// A run of a key already pending is ignored, not queued; a runner made `oneAtATime` (the shell's, shared
// with the overlays) ignores every run while any action is pending. A run clears the error at its start
// and shows the failure's text at its end; after its owner is gone it touches neither. Each run has an
// identity: `drop` lets go of a key's run in flight (the key is free at once), and when that run ends
// its result and failure land nowhere, whatever ran since under the same key; `latest` drops the run
// in flight and starts the new one in its place, so only the latest read or press lands.

import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import { displayMessage, isUnexpected } from "../client/native-error";

export interface ActionHooks {
  /** The most recently started pending key changed (null: nothing pending). */
  busyChanged?(id: string | null): void;
  /** The set of pending keys changed. */
  pendingChanged?(pending: readonly string[]): void;
  showError(text: string | null): void;
  /** An unexpected failure, for the crash reporter, tagged with the action's key. */
  reportFailure?(error: unknown, key: string): void;
  /** The text a failure shows; null shows none. Defaults to the failure's display message. */
  failureText?(error: unknown, key: string): string | null;
  /** False once the runner's owner is gone. */
  live?(): boolean;
}

export interface RunnerOptions {
  /** Ignore every run while any action is pending, instead of only a run of a pending key. */
  readonly oneAtATime?: boolean;
  /**
   * A component's runner drops its runs in flight when the component goes; with this, they finish (a
   * dialog whose closing sends what leaving it means, and waits for one answer before the next).
   */
  readonly outlivesComponent?: boolean;
}

export type Outcome<T> =
  | { readonly ok: true; readonly value: T }
  | { readonly ok: false; readonly error: unknown }
  | { readonly ok: false; readonly ignored: true }
  /** The run was dropped while in flight: its result is stale. */
  | { readonly ok: false; readonly dropped: true };

export interface ActionRunner {
  /** The most recently started pending key, or null. */
  readonly busyId: string | null;
  readonly pending: readonly string[];
  isPending(key: string): boolean;
  /** Resolves with the job's outcome (ignored when a pending key blocked it); never rejects. */
  run<T>(key: string, job: () => Promise<T>): Promise<Outcome<T>>;
  /** Lets go of the key's run in flight, if any: the key is no longer pending and the run's outcome is dropped. */
  drop(key: string): void;
  /** Drops every run in flight, as when what they were about (the player, the game) changed. */
  dropAll(): void;
  /** Drops the key's run in flight, if any, and runs the job in its place: only the latest run lands. */
  latest<T>(key: string, job: () => Promise<T>): Promise<Outcome<T>>;
}

const IGNORED = { ok: false, ignored: true } as const;
const DROPPED = { ok: false, dropped: true } as const;

export function createActionRunner(hooks: ActionHooks, options: RunnerOptions = {}): ActionRunner {
  let pending: readonly string[] = [];
  /** The identity of each pending key's run. */
  const runs = new Map<string, object>();
  const live = () => hooks.live?.() ?? true;
  const busyId = () => pending[pending.length - 1] ?? null;
  function setPending(next: readonly string[]): void {
    const before = busyId();
    pending = next;
    if (!live()) return;
    hooks.pendingChanged?.(pending);
    if (busyId() !== before) hooks.busyChanged?.(busyId());
  }
  async function run<T>(key: string, job: () => Promise<T>): Promise<Outcome<T>> {
    if (pending.includes(key) || (options.oneAtATime && pending.length > 0)) return IGNORED;
    const identity = {};
    const current = () => runs.get(key) === identity;
    runs.set(key, identity);
    setPending([...pending, key]);
    if (live()) hooks.showError(null);
    try {
      const value = await job();
      return current() ? { ok: true, value } : DROPPED;
    } catch (error) {
      if (isUnexpected(error)) hooks.reportFailure?.(error, key);
      if (!current()) return DROPPED;
      if (live()) hooks.showError(hooks.failureText ? hooks.failureText(error, key) : displayMessage(error));
      return { ok: false, error };
    } finally {
      if (current()) release(key);
    }
  }
  return {
    get busyId() {
      return busyId();
    },
    get pending() {
      return pending;
    },
    isPending: (key) => pending.includes(key),
    run,
    drop: release,
    dropAll: () => [...runs.keys()].forEach(release),
    latest: (key, job) => {
      release(key);
      return run(key, job);
    },
  };

  function release(key: string): void {
    if (!runs.delete(key)) return;
    setPending(pending.filter((each) => each !== key));
  }
}

/** Whether the component is still mounted, for replies that arrive after it went away. */
export function useShown(): () => boolean {
  const shown = useRef(true);
  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);
  return () => shown.current;
}

/**
 * The runner for a component tree: its pending keys are render state, its `run` stays the same function,
 * and the hooks read are always the latest ones passed.
 */
export function useActionRunner(
  hooks: Omit<ActionHooks, "busyChanged" | "pendingChanged" | "live">,
  options: RunnerOptions = {},
): ActionRunner {
  const [pending, setPending] = useState<readonly string[]>([]);
  const latest = useRef(hooks);
  latest.current = hooks;
  const shown = useShown();
  const runner = useMemo(
    () =>
      createActionRunner(
        {
          pendingChanged: setPending,
          showError: (text) => latest.current.showError(text),
          reportFailure: (error, key) => latest.current.reportFailure?.(error, key),
          failureText: (error, key) =>
            latest.current.failureText ? latest.current.failureText(error, key) : displayMessage(error),
          live: shown,
        },
        options,
      ),
    [],
  );
  return useMemo(
    () => ({
      busyId: pending[pending.length - 1] ?? null,
      pending,
      isPending: (key: string) => pending.includes(key),
      run: runner.run,
      drop: runner.drop,
      dropAll: runner.dropAll,
      latest: runner.latest,
    }),
    [pending, runner],
  );
}

export interface LocalRunner extends ActionRunner {
  /** The last failure's text, shown by the component that owns the runner. */
  readonly error: string | null;
  setError(text: string | null): void;
}

/**
 * A runner whose failures stay with the component that owns it (a dialog, a box, a rail). The runs in
 * flight when the component goes are dropped, unless it `outlivesComponent`: what they answer lands
 * nowhere.
 */
export function useLocalRunner(
  hooks: Omit<ActionHooks, "busyChanged" | "pendingChanged" | "live" | "showError"> = {},
  options: RunnerOptions = {},
): LocalRunner {
  const [error, setErrorState] = useState<string | null>(null);
  const shown = useShown();
  const setError = useMemo(() => (text: string | null) => shown() && setErrorState(text), []);
  const runner = useActionRunner({ ...hooks, showError: setError }, options);
  useEffect(() => (options.outlivesComponent ? undefined : runner.dropAll), []);
  return useMemo(
    () => ({ ...runner, error, setError: (text: string | null) => void setError(text) }),
    [runner, error, setError],
  );
}

/** What a read's answer or failure does; a read that was dropped does neither. */
export interface Landing<T> {
  answer(value: T): void;
  failed?(error: unknown): void;
}

/**
 * Reads whenever `deps` change (`read` null: no read this time), on the component's own runner: the
 * read in flight when they change again or the component goes is dropped, so only the latest lands.
 */
export function useLatestRead<T>(read: (() => Promise<T>) | null, land: Landing<T>, deps: readonly unknown[]): void {
  const runner = useLocalRunner({ failureText: () => null });
  useEffect(() => {
    if (read === null) return;
    void runner.latest("read", read).then((outcome) => {
      if (outcome.ok) land.answer(outcome.value);
      else if ("error" in outcome) land.failed?.(outcome.error);
    });
    return () => runner.drop("read");
  }, deps);
}
