// A value with listeners: page-wide state that lives outside the view tree (the update offer, the
// open confirmation, the page notices). The app root creates each store once and hands it down;
// components read one with `useStore`.

import { useEffect, useRef, useState } from "preact/hooks";

export interface Store<T> {
  get(): T;
  set(value: T): void;
  subscribe(listener: (value: T) => void): () => void;
}

export function createStore<T>(initial: T): Store<T> {
  let value = initial;
  const listeners = new Set<(value: T) => void>();
  return {
    get: () => value,
    set(next) {
      if (Object.is(next, value)) return;
      value = next;
      for (const listener of [...listeners]) listener(value);
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** The store's value, drawn again on every change. */
export function useStore<T>(store: Store<T>): T {
  const [value, setValue] = useState(store.get());
  useEffect(() => {
    setValue(store.get());
    return store.subscribe(setValue);
  }, [store]);
  return value;
}

/** One part of the store's value, drawn again only when that part changes. */
export function useStoreSelect<T, S>(store: Store<T>, select: (value: T) => S): S {
  const selected = select(store.get());
  const latest = useRef({ select, selected });
  latest.current = { select, selected };
  const [, redraw] = useState(0);
  useEffect(() => {
    const check = (value: T) => {
      if (!Object.is(latest.current.select(value), latest.current.selected)) redraw((count) => count + 1);
    };
    check(store.get());
    return store.subscribe(check);
  }, [store]);
  return selected;
}
