// The signed-in player's receipts, a page at a time, and the refund status asked for each receipt.
// Only the latest read applies; leaving the page or another player starts again.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import { useLocalRunner } from "../../../state/action-runner";
import type { PurchaseReceipt, RefundEntry } from "../../../native/shop-records";
import { useStoreServices } from "../../../kit/store-services";

export type RefundCheck =
  | { readonly phase: "checking" }
  | { readonly phase: "known"; readonly refunds: readonly RefundEntry[] }
  | { readonly phase: "failed"; readonly notFound: boolean };

interface History {
  receipts: PurchaseReceipt[];
  cursor: string | null;
  loaded: boolean;
  loading: boolean;
  failed: boolean;
}

const START: History = { receipts: [], cursor: null, loaded: false, loading: false, failed: false };

export function usePurchaseHistory() {
  const { client, player } = useStoreServices();
  const [history, setHistory] = useState<History>(START);
  const [refunds, setRefunds] = useState<ReadonlyMap<string, RefundCheck>>(new Map());
  // Reads and refund checks run on the history's runner: another player drops them all, and a page
  // read runs in place of the one in flight. The history says what failed.
  const runner = useLocalRunner({ failureText: () => null });
  const held = useRef(history);
  held.current = history;

  const read = useCallback(
    (first: boolean) => {
      if (!player) return;
      const cursor = first ? null : held.current.cursor;
      setHistory((before) => ({ ...before, loading: true, failed: false }));
      void runner
        .latest("page", () => client.purchases(player, cursor))
        .then((outcome) => {
          if (outcome.ok) {
            const page = outcome.value;
            if (page.playerId !== player) return;
            setHistory((before) => {
              const listed = new Set(before.receipts.map((receipt) => receipt.receiptId));
              const receipts = first
                ? page.receipts
                : [...before.receipts, ...page.receipts.filter((receipt) => !listed.has(receipt.receiptId))];
              return { receipts, cursor: page.nextCursor, loaded: true, loading: false, failed: false };
            });
          } else if ("error" in outcome) setHistory((before) => ({ ...before, loading: false, failed: true }));
        });
    },
    [client, player],
  );

  useEffect(() => {
    runner.dropAll();
    setHistory(START);
    setRefunds(new Map());
    read(true);
    return runner.dropAll;
  }, [read]);

  const checkRefund = (commandId: string) => {
    if (!player || refunds.get(commandId)?.phase === "checking") return;
    const store = (check: RefundCheck) => setRefunds((before) => new Map(before).set(commandId, check));
    store({ phase: "checking" });
    void runner
      .run(`refund:${commandId}`, () => client.purchaseRefunds(player, commandId))
      .then((outcome) => {
        if (outcome.ok) store({ phase: "known", refunds: outcome.value.refunds });
        else if ("error" in outcome) store({ phase: "failed", notFound: String(outcome.error) === "not_found" });
      });
  };

  return {
    ...history,
    refunds,
    more: () => read(false),
    retry: () => read(!history.loaded),
    checkRefund,
  };
}
