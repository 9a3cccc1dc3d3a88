// `navigate`, back and forward over the page stack.

import { useCallback, useMemo, useRef, useState } from "preact/hooks";
import type { Account } from "../native/records";
import {
  amend,
  currentKey,
  currentRoute,
  INITIAL_STACK,
  move,
  push,
  routeTo,
  type PageName,
  type PageStack,
  type Route,
  type RouteParams,
} from "./route";

/** "account" without a player opens the sign-in dialog instead, unless the sign-out failed. */
export function opensSignIn(page: PageName, account: Account): boolean {
  return page === "account" && account.player === null && account.status !== "sign_out_failed";
}

export interface NavigationHooks {
  account(): Account;
  clearError(): void;
  requestSignIn(): void;
  /** The current entry changed to `key` (before the new page draws); `live` are the keys in the stack. */
  entered(key: number, live: readonly number[]): void;
}

export interface Navigation {
  readonly stack: PageStack;
  readonly route: Route;
  /** The current entry's key. */
  readonly entryKey: number;
  navigate(page: PageName, params?: RouteParams): void;
  /** Changes members of the current route in place (a view's own state the page table keeps there). */
  amendRoute(params: RouteParams): void;
  back(): void;
  forward(): void;
}

export function useNavigation(hooks: NavigationHooks): Navigation {
  const [stack, setStack] = useState<PageStack>(INITIAL_STACK);
  const route = currentRoute(stack);
  // The hooks change with every render of the app root; the callbacks below stay the same.
  const latest = useRef(hooks);
  latest.current = hooks;
  // The stack as last set, so that a change is known, and announced, before the new page draws.
  const now = useRef(stack);

  const change = useCallback((next: PageStack) => {
    if (next === now.current) return;
    now.current = next;
    latest.current.entered(currentKey(next), next.keys);
    setStack(next);
  }, []);

  const pushRoute = useCallback(
    (next: Route) => {
      change(push(now.current, next));
      latest.current.clearError();
    },
    [change],
  );

  const navigate = useCallback(
    (page: PageName, params: RouteParams = {}) => {
      if (opensSignIn(page, latest.current.account())) {
        latest.current.requestSignIn();
        return;
      }
      pushRoute(routeTo(page, params));
    },
    [pushRoute],
  );

  const moveBy = useCallback((step: -1 | 1) => change(move(now.current, step)), [change]);
  const amendRoute = useCallback((params: RouteParams) => change(amend(now.current, params)), [change]);

  return useMemo<Navigation>(
    () => ({
      stack,
      route,
      entryKey: currentKey(stack),
      navigate,
      amendRoute,
      back: () => moveBy(-1),
      forward: () => moveBy(1),
    }),
    [stack, route, navigate, amendRoute, moveBy],
  );
}
