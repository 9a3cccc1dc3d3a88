// The player's spending eligibility, one rule for every place that spends sparks (the item shop's
// purchase dialog, a running game's purchase prompt): read from the page's shared sparks state.

import { useEffect } from "preact/hooks";
import { useStoreSelect } from "../../state/store";
import { spendingEligibility } from "./records";
import { useSparksStore } from "./SparksProvider";
import type { SparksView } from "./sparks-state";

const NO_VIEW: SparksView = { owner: null, state: null, busy: false, error: null };
const NO_STORE = { get: () => NO_VIEW, set: () => undefined, subscribe: () => () => undefined };

/** Unknown (null) until the signed-in player's sparks state was first read; a failed read counts as allowed. */
const eligibilityOf = (view: SparksView): string | null =>
  view.owner !== null && view.state === null && view.error === null ? null : spendingEligibility(view.state);

/** "allowed", the reason this account may not spend sparks, or null while not known yet. */
export function useSpendingEligibility(): string | null {
  const store = useSparksStore();
  const view = store?.view ?? NO_STORE;
  const eligibility = useStoreSelect(view, eligibilityOf);
  const owner = useStoreSelect(view, (now) => now.owner);
  // The shared state is read once per owner; opening a dialog again reads nothing more.
  useEffect(() => {
    if (store && eligibility === null) void store.perform({ kind: "read" });
  }, [store, owner]);
  return eligibility;
}
