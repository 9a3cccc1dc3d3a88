// The sparks domain's page-wide state, made once at the app root: where the sparks page returns to
// when a purchase went there for sparks, the item to reopen once back, and the payment view session
// the native side announces.

import type { ReopenItem } from "../../kit/view-parts";
import type { CheckoutView } from "../../native/records";
import type { PageScope } from "../../shell/page-scope";
import type { Route } from "../../shell/route";
import { useShell } from "../../shell/services";
import { domainSlot } from "../../state/domain-state";
import { createStore, useStore, type Store } from "../../state/store";

export interface SparksReturn {
  /** The route the purchase was on, returned to unchanged. */
  readonly route: Route;
  readonly name: string;
  /** Reopened on return; none for a bundle. */
  readonly item: ReopenItem | null;
}

export interface SparksPageState {
  /** Where the sparks page's "Back to" returns; forgotten once the player leaves the sparks page. */
  readonly back: Store<SparksReturn | null>;
  /** The item to reopen, set by "Back to" beside the route it pushes, for that page only: the view that
   * reopens it clears it, and leaving the page drops it. */
  readonly reopen: Store<ReopenItem | null>;
  /** The payment view session of "desktop-checkout", or null. */
  readonly checkoutView: Store<CheckoutView | null>;
}

export function createSparksPageState(scope: PageScope): SparksPageState {
  return {
    back: createStore<SparksReturn | null>(null),
    reopen: scope.dialog<ReopenItem>(),
    checkoutView: createStore<CheckoutView | null>(null),
  };
}

export const SPARKS_STATE = domainSlot<SparksPageState>("sparks");

/** The payment view session, drawn again when it changes. */
export function useCheckoutView(): CheckoutView | null {
  return useStore(SPARKS_STATE.use().checkoutView);
}

/** The item shop's way to the sparks page and back to the item it came from. */
export function useSparksReturn() {
  const { route, navigate } = useShell();
  const { back, reopen } = SPARKS_STATE.use();
  const target = useStore(back);
  return {
    target,
    goToSparks(name: string, item: ReopenItem | null) {
      back.set({ route, name, item });
      navigate("sparks");
    },
    returnFromSparks() {
      if (!target) return;
      back.set(null);
      const { page, ...params } = target.route;
      navigate(page, params);
      // After the navigation, which drops the requests of the page left.
      reopen.set(target.item);
    },
  };
}

/** The item to reopen after the way back from the sparks page, and the report that it was. */
export function useReopenRequest() {
  const { reopen } = SPARKS_STATE.use();
  return { item: useStore(reopen), reopened: () => reopen.set(null) };
}
