// `navigate`, back and forward over the page stack.

import { useCallback, useMemo, useRef, useState } from "preact/hooks";
import type { Account } from "../native/records";
import {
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
}

export interface Navigation {
  readonly stack: PageStack;
  readonly route: Route;
  navigate(page: PageName, params?: RouteParams): void;
  back(): void;
  forward(): void;
}

export function useNavigation(hooks: NavigationHooks): Navigation {
  const [stack, setStack] = useState<PageStack>(INITIAL_STACK);
  const route = currentRoute(stack);
  // The hooks change with every render of the app root; the callbacks below stay the same.
  const latest = useRef(hooks);
  latest.current = hooks;

  const pushRoute = useCallback((next: Route) => {
    setStack((now) => push(now, next));
    latest.current.clearError();
  }, []);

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

  const moveBy = useCallback((step: -1 | 1) => setStack((now) => move(now, step)), []);

  return useMemo<Navigation>(
    () => ({
      stack,
      route,
      navigate,
      back: () => moveBy(-1),
      forward: () => moveBy(1),
    }),
    [stack, route, navigate, moveBy],
  );
}
