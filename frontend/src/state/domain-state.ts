// A domain's page-wide state as the views reach it: the app root makes every domain's state once and
// provides each through its slot; a view of the domain reads its own with `use`.

import { createContext, type Context } from "preact";
import { useContext } from "preact/hooks";

export interface DomainSlot<T> {
  readonly context: Context<T | null>;
  /** The state the app root provided; throws outside the app root. */
  use(): T;
}

export function domainSlot<T>(name: string): DomainSlot<T> {
  const context = createContext<T | null>(null);
  return {
    context,
    use() {
      const state = useContext(context);
      if (state === null) throw new Error(`The ${name} state is used outside the app root`);
      return state;
    },
  };
}
