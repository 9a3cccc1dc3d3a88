// The shell's sparks surface: the shared sparks state for the signed-in owner, the paid games a
// purchase showed owned, the payment dialog over the whole page, and the tracking that turns a
// finished pack payment into the notice.

import { createContext, type ComponentChildren } from "preact";
import { useContext, useEffect, useRef, useState } from "preact/hooks";
import type { CheckoutView } from "../../native/records";
import { noticeOwner } from "../../overlays/page-notices";
import { usePageStores } from "../../overlays/page-stores";
import { useShell } from "../../shell/services";
import { useStore, useStoreSelect } from "../../state/store";
import { OwnedGamesProvider } from "./owned-games";
import { PaymentDialog } from "./PaymentDialog";
import type { SparksAction } from "./records";
import { SPARKS_STATE, useCheckoutView } from "./sparks-page-state";
import { createSparksStore, type SparksStore, type SparksView } from "./sparks-state";

const SparksContext = createContext<SparksStore | null>(null);

/** The shared sparks state; null outside the shell's sparks surface. */
export function useSparksStore(): SparksStore | null {
  return useContext(SparksContext);
}

const NO_SPARKS: SparksView = { owner: null, state: null, busy: false, error: null };
const NO_STORE = { view: { get: () => NO_SPARKS, set: () => undefined, subscribe: () => () => undefined } };

/** The sparks state drawn again on every change, and its actions. */
export function useSparks(): SparksView & { perform(action: SparksAction): void } {
  const store = useSparksStore();
  const view = useStore((store ?? NO_STORE).view);
  return { ...view, perform: (action) => void store?.perform(action) };
}

const balanceOf = (view: SparksView): number | null => view.state?.balance?.amount ?? null;

/** The balance when known, drawn again only when it changes (the header's Sparks button). */
export function useSparksBalance(): number | null {
  return useStoreSelect((useSparksStore() ?? NO_STORE).view, balanceOf);
}

/** Keeps the shared state active (read now, polled while a payment waits) while mounted. */
export function useSparksActive(on = true): void {
  const store = useSparksStore();
  useEffect(() => (on && store ? store.activate() : undefined), [store, on]);
}

function useStoreForOwner(): SparksStore {
  const { client, snapshot } = useShell();
  const [store] = useState(() =>
    createSparksStore({
      sparks: (player, action) => client.sparks(player, action),
      visible: () => document.visibilityState === "visible",
      now: () => performance.now(),
      setTimeout: (run, ms) => window.setTimeout(run, ms),
      clearTimeout: (handle) => window.clearTimeout(handle as number),
    }),
  );
  const player = snapshot.connection === "connected" ? snapshot.player : null;
  const revision = snapshot.account.revision;
  useEffect(() => store.setOwner(player ? { revision, player } : null), [store, player, revision]);
  useEffect(() => {
    const changed = () => store.hostChanged();
    window.addEventListener("focus", changed);
    document.addEventListener("visibilitychange", changed);
    return () => {
      window.removeEventListener("focus", changed);
      document.removeEventListener("visibilitychange", changed);
    };
  }, [store]);
  return store;
}

interface TrackedReturn {
  owner: string;
  orderId: string;
}

// A closed payment view of a pack order of this owner starts tracking; a credited order raises the
// notice, an expired one ends the tracking.
function useReturnTracking(store: SparksStore, view: CheckoutView | null): void {
  const { snapshot } = useShell();
  const { notices } = usePageStores();
  const sparks = useStore(store.view);
  const owner = noticeOwner(snapshot.connection === "connected", snapshot.account.revision, snapshot.player);
  const [tracked, setTracked] = useState<TrackedReturn | null>(null);
  const last = useRef<CheckoutView | null>(null);

  useEffect(() => {
    const closed = last.current;
    last.current = view;
    if (view !== null || closed === null || !closed.orderId.startsWith("spo_")) return;
    if (closed.accountRevision !== snapshot.account.revision || closed.playerId !== snapshot.player) return;
    setTracked({ owner, orderId: closed.orderId });
    void store.perform({ kind: "read" });
  }, [view]);

  const current = tracked !== null && tracked.owner === owner ? tracked : null;
  useEffect(() => (current ? store.activate() : undefined), [store, current?.orderId, current?.owner]);
  useEffect(() => {
    if (tracked !== null && tracked.owner !== owner) setTracked(null);
  }, [owner]);
  useEffect(() => {
    const checkout = sparks.state?.checkout;
    if (!current || !checkout || checkout.orderId !== current.orderId || !checkout.complete) return;
    if (checkout.status === "paid" && checkout.fulfillment?.state === "credited") {
      notices.showSparksAdded({ owner: current.owner, amount: checkout.fulfillment.receipt.sparksAmount });
      setTracked(null);
    } else if (checkout.status === "expired") {
      setTracked(null);
    }
  }, [sparks.state, current]);
}

// Beside the page, not around it: each sparks change draws this alone, never the whole shell again.
function ReturnTracking({ store }: { store: SparksStore }) {
  const { route } = useShell();
  const { back } = SPARKS_STATE.use();
  useReturnTracking(store, useCheckoutView());
  // Leaving the sparks page any way but its "Back to" forgets where it would return to.
  useEffect(() => {
    if (route.page !== "sparks") back.set(null);
  }, [route.page]);
  return null;
}

export function SparksProvider({ children }: { children: ComponentChildren }) {
  const store = useStoreForOwner();
  return (
    <SparksContext.Provider value={store}>
      <OwnedGamesProvider>
        {children}
        <ReturnTracking store={store} />
        <PaymentDialog />
      </OwnedGamesProvider>
    </SparksContext.Provider>
  );
}
