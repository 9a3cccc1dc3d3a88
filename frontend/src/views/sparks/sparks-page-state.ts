// The sparks domain's page-wide state, made once at the app root: where the sparks page returns to
// when a purchase went there for sparks, and the payment view session the native side announces.

import type { CheckoutView } from "../../native/records";
import type { Route } from "../../shell/route";
import { useShell } from "../../shell/services";
import { domainSlot } from "../../state/domain-state";
import { createStore, useStore, type Store } from "../../state/store";

export interface SparksReturn {
  readonly route: Route;
  readonly name: string;
  readonly item: string;
}

export interface SparksPageState {
  /** Where the sparks page's "Back to" returns; forgotten once the player leaves the sparks page. */
  readonly back: Store<SparksReturn | null>;
  /** The payment view session of "desktop-checkout", or null. */
  readonly checkoutView: Store<CheckoutView | null>;
}

export function createSparksPageState(): SparksPageState {
  return { back: createStore<SparksReturn | null>(null), checkoutView: createStore<CheckoutView | null>(null) };
}

export const SPARKS_STATE = domainSlot<SparksPageState>("sparks");

/** The payment view session, drawn again when it changes. */
export function useCheckoutView(): CheckoutView | null {
  return useStore(SPARKS_STATE.use().checkoutView);
}

/** The item shop's way to the sparks page and back to the item it came from. */
export function useSparksReturn() {
  const { route, navigate } = useShell();
  const { back } = SPARKS_STATE.use();
  const target = useStore(back);
  return {
    target,
    goToSparks(name: string, item: string) {
      back.set({ route, name, item });
      navigate("sparks");
    },
    returnFromSparks() {
      if (!target) return;
      back.set(null);
      // The shop reopens the item named by the route's filter.
      navigate(target.route.page, { ...target.route, filter: target.item });
    },
  };
}
