// One opening of the purchase dialog: the item-shop state it holds, one request at a time, and the
// checks of a pending quote.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import { displayMessage } from "../../client/native-error";
import { problemText } from "../../client/texts";
import type { ItemAction, ItemShopState } from "../../native/shop-records";
import { useStoreServices } from "../../kit/store-services";
import { currentQuote, OWN_MESSAGE } from "./purchase-flow";
import { advanceOwned, advanceStore, type Product } from "./shop-context";

export const CHECK_EVERY_MS = 2_000;
export const CHECKS = 12;

/** Each purchase completes the owned items once, whichever dialog saw it. */
const completed = new Set<string>();

export interface Purchase {
  readonly state: ItemShopState | null;
  readonly busy: boolean;
  /** The request running, for its button's label. */
  readonly running: ItemAction["kind"] | null;
  readonly error: string | null;
  readonly slow: boolean;
  perform(action: ItemAction): Promise<ItemShopState | null>;
}

export function usePurchase(product: Product): Purchase {
  const { client, player, shell } = useStoreServices();
  const [state, setState] = useState<ItemShopState | null>(null);
  const [running, setRunning] = useState<ItemAction["kind"] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [slow, setSlow] = useState(false);
  const runningRef = useRef(false);

  const perform = useCallback(
    async (action: ItemAction): Promise<ItemShopState | null> => {
      if (runningRef.current || !player) return null;
      runningRef.current = true;
      setRunning(action.kind);
      try {
        const reply = await client.itemPurchase(player, action);
        if (reply.playerId !== player) return null;
        setState(reply);
        const problem = reply.problem ?? null;
        if (problem === "sign_in_required") shell.requestSignIn({ title: "Sign in to buy this" });
        setError(problem && !OWN_MESSAGE.has(problem) && problem !== "sign_in_required" ? (problemText(problem) ?? displayMessage(problem)) : null);
        if (problem === "price_changed" || problem === "already_owned") advanceStore();
        const quote = reply.purchase;
        if (quote?.state === "purchased" && !completed.has(quote.requestId)) {
          completed.add(quote.requestId);
          advanceOwned();
        }
        return reply;
      } catch (failure) {
        if (String(failure) === "sign_in_required") shell.requestSignIn({ title: "Sign in to buy this" });
        else setError(displayMessage(failure));
        return null;
      } finally {
        runningRef.current = false;
        setRunning(null);
      }
    },
    [client, player, shell],
  );

  // While this product's quote is pending, read every 2 s, at most 12 times; then the wait is slow.
  const quote = currentQuote(state, product);
  const pendingId = quote?.state === "pending" ? quote.requestId : null;
  const checks = useRef({ id: null as string | null, count: 0 });
  useEffect(() => {
    if (!pendingId || running) return;
    if (checks.current.id !== pendingId) checks.current = { id: pendingId, count: 0 };
    if (checks.current.count >= CHECKS) {
      setSlow(true);
      return;
    }
    const timer = setTimeout(() => {
      checks.current.count += 1;
      void perform({ kind: "read" });
    }, CHECK_EVERY_MS);
    return () => clearTimeout(timer);
  }, [pendingId, running, state, perform]);

  return { state, busy: running !== null, running, error, slow, perform };
}
