// One opening of the purchase dialog: the item-shop state it holds, its requests one at a time on the
// page's action runner, and the checks of a pending quote.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import { displayMessage } from "../../client/native-error";
import { problemText } from "../../client/texts";
import type { ItemAction, ItemShopState } from "../../native/shop-records";
import { useStoreServices } from "../../kit/store-services";
import { useLocalRunner } from "../../state/action-runner";
import { useViewParts } from "../../kit/view-parts";
import { currentQuote, OWN_MESSAGE } from "./purchase-flow";
import { useShopState, type Product } from "./shop-context";

export const CHECK_EVERY_MS = 2_000;
export const CHECKS = 12;

export interface Purchase {
  readonly state: ItemShopState | null;
  readonly busy: boolean;
  /** The request running, for its button's label. */
  readonly running: ItemAction["kind"] | null;
  readonly error: string | null;
  readonly slow: boolean;
  perform(action: ItemAction): Promise<ItemShopState | null>;
}

const SIGN_IN = { title: "Sign in to buy this" };

export function usePurchase(product: Product): Purchase {
  const { client, player, shell } = useStoreServices();
  const { advanceOwned, advanceStore, firstCompletion } = useShopState();
  const wallet = useViewParts().sparks.useWallet();
  const [state, setState] = useState<ItemShopState | null>(null);
  const [slow, setSlow] = useState(false);
  const runner = useLocalRunner(
    {
      failureText(failure) {
        if (String(failure) !== "sign_in_required") return displayMessage(failure);
        shell.requestSignIn(SIGN_IN);
        return null;
      },
    },
    // Closing during a review declines the quote and then acknowledges it, after the dialog has gone.
    { oneAtATime: true, outlivesComponent: true },
  );
  const running = runner.busyId as ItemAction["kind"] | null;

  const perform = useCallback(
    async (action: ItemAction): Promise<ItemShopState | null> => {
      if (!player) return null;
      const outcome = await runner.run(action.kind, () => client.itemPurchase(player, action));
      if (!outcome.ok || outcome.value.playerId !== player) return null;
      const reply = outcome.value;
      setState(reply);
      const problem = reply.problem ?? null;
      if (problem === "sign_in_required") shell.requestSignIn(SIGN_IN);
      runner.setError(
        problem && !OWN_MESSAGE.has(problem) && problem !== "sign_in_required"
          ? (problemText(problem) ?? displayMessage(problem))
          : null,
      );
      if (problem === "price_changed" || problem === "already_owned") advanceStore();
      const quote = reply.purchase;
      // Each purchase completes the owned items and the shared wallet once, whichever dialog saw it.
      if (quote?.state === "purchased" && firstCompletion(quote.requestId)) {
        advanceOwned();
        wallet?.walletChanged();
      }
      return reply;
    },
    [client, player, shell, runner.run, runner.setError, advanceOwned, advanceStore, firstCompletion, wallet],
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

  return { state, busy: running !== null, running, error: runner.error, slow, perform };
}
