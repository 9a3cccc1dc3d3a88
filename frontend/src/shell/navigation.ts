// `navigate`, back and forward over the page stack, with the pending states that navigation changes.

import { useCallback, useMemo, useRef, useState } from "preact/hooks";
import type { Account, Link } from "../native/records";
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
import type { SparksReturn } from "./services";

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
  readonly socialLink: Link | null;
  readonly sparksReturn: SparksReturn | null;
  navigate(page: PageName, params?: RouteParams): void;
  /** Pushes a route for a social link and hands the link to the social pages. */
  openSocial(page: PageName, link: Link): void;
  back(): void;
  forward(): void;
  socialLinkHandled(): void;
  goToSparks(name: string, item: string): void;
  returnFromSparks(): void;
}

export function useNavigation(hooks: NavigationHooks): Navigation {
  const [stack, setStack] = useState<PageStack>(INITIAL_STACK);
  const [socialLink, setSocialLink] = useState<Link | null>(null);
  const [sparksReturn, setSparksReturn] = useState<SparksReturn | null>(null);
  const route = currentRoute(stack);
  // The hooks change with every render of the app root; the callbacks below stay the same.
  const latest = useRef(hooks);
  latest.current = hooks;

  const pushRoute = useCallback((next: Route) => {
    setStack((now) => push(now, next));
    // Leaving the sparks page any way but the return forgets where to return to.
    if (next.page !== "sparks") setSparksReturn(null);
    latest.current.clearError();
  }, []);

  const navigate = useCallback(
    (page: PageName, params: RouteParams = {}) => {
      if (opensSignIn(page, latest.current.account())) {
        latest.current.requestSignIn();
        return;
      }
      pushRoute(routeTo(page, params));
      setSocialLink(null);
    },
    [pushRoute],
  );

  const moveBy = useCallback((step: -1 | 1) => {
    setStack((now) => {
      const next = move(now, step);
      if (next !== now && currentRoute(next).page !== "sparks") setSparksReturn(null);
      return next;
    });
  }, []);

  return useMemo<Navigation>(
    () => ({
      stack,
      route,
      socialLink,
      sparksReturn,
      navigate,
      openSocial(page, link) {
        pushRoute(routeTo(page));
        setSocialLink(link);
      },
      back: () => moveBy(-1),
      forward: () => moveBy(1),
      socialLinkHandled: () => setSocialLink(null),
      goToSparks(name, item) {
        const from = route;
        navigate("sparks");
        setSparksReturn({ route: from, name, item });
      },
      returnFromSparks() {
        if (!sparksReturn) return;
        // The shop reopens the item named by the route's filter.
        pushRoute(routeTo(sparksReturn.route.page, { ...sparksReturn.route, filter: sparksReturn.item }));
        setSparksReturn(null);
      },
    }),
    [stack, route, socialLink, sparksReturn, navigate, pushRoute, moveBy],
  );
}
