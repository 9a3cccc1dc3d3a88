// What the page keeps for each page-stack entry. Kept state (a list's search, sort and filters) lasts
// as long as its entry is in the stack, so a view that unmounts finds it again when the player comes
// back to that entry. A page dialog lasts only while the page that opened it is current: the shell
// closes every page dialog whenever the current entry changes, whatever the road (Back, Forward, a
// link, the palette, a button).

import { useCallback, useRef } from "preact/hooks";
import { createStore, useStore, type Store } from "../state/store";
import { useShell } from "./services";

type Kept = ReadonlyMap<number, Readonly<Record<string, unknown>>>;

export interface PageScope {
  /** The current entry's key. */
  current(): number;
  /** The kept state of every entry still in the stack. */
  readonly kept: Store<Kept>;
  /** Changes the state kept for the entry `key` under `name`, which starts from `initial`. */
  update<T>(key: number, name: string, initial: () => T, change: (now: T) => T): void;
  /** A dialog of the current page: set opens it, and leaving the page closes it. */
  dialog<T>(): Store<T | null>;
  /** The shell entered the entry `key`; `live` are the keys still in the stack. */
  enter(key: number, live: readonly number[]): void;
}

export function createPageScope(): PageScope {
  let current = 0;
  const kept = createStore<Kept>(new Map());
  const dialogs: Store<unknown>[] = [];
  return {
    current: () => current,
    kept,
    update<T>(key: number, name: string, initial: () => T, change: (now: T) => T) {
      const entry = kept.get().get(key);
      const now = entry && name in entry ? (entry[name] as T) : initial();
      const next = new Map(kept.get());
      next.set(key, { ...entry, [name]: change(now) });
      kept.set(next);
    },
    dialog<T>() {
      const store = createStore<T | null>(null);
      dialogs.push(store as Store<unknown>);
      return store;
    },
    enter(key, live) {
      if (key === current) return;
      current = key;
      for (const dialog of dialogs) dialog.set(null);
      const stale = [...kept.get().keys()].filter((entry) => !live.includes(entry));
      if (stale.length === 0) return;
      const next = new Map(kept.get());
      for (const entry of stale) next.delete(entry);
      kept.set(next);
    },
  };
}

/**
 * State kept for the current page-stack entry under `name`: like useState, but it outlives the view,
 * and Back or Forward onto the entry brings it back. A new entry starts from `initial`.
 */
export function useEntryState<T>(name: string, initial: () => T): [T, (next: T | ((now: T) => T)) => void] {
  const { pageScope, entryKey } = useShell();
  const entry = useStore(pageScope.kept).get(entryKey);
  const value = entry && name in entry ? (entry[name] as T) : initial();
  const latestInitial = useRef(initial);
  latestInitial.current = initial;
  const set = useCallback(
    (next: T | ((now: T) => T)) =>
      pageScope.update(
        entryKey,
        name,
        () => latestInitial.current(),
        (now) => (typeof next === "function" ? (next as (now: T) => T)(now) : next),
      ),
    [pageScope, entryKey, name],
  );
  return [value, set];
}
