// The signed-in player's receipts, a page at a time, and the refund status asked for each receipt.
// Only the latest read applies; leaving the page or another player starts again.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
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
  const sequence = useRef(0);
  const held = useRef(history);
  held.current = history;

  const read = useCallback(
    (first: boolean) => {
      if (!player) return;
      const mine = ++sequence.current;
      const cursor = first ? null : held.current.cursor;
      setHistory((before) => ({ ...before, loading: true, failed: false }));
      client.purchases(player, cursor).then(
        (page) => {
          if (mine !== sequence.current || page.playerId !== player) return;
          setHistory((before) => {
            const listed = new Set(before.receipts.map((receipt) => receipt.receiptId));
            const receipts = first
              ? page.receipts
              : [...before.receipts, ...page.receipts.filter((receipt) => !listed.has(receipt.receiptId))];
            return { receipts, cursor: page.nextCursor, loaded: true, loading: false, failed: false };
          });
        },
        () => mine === sequence.current && setHistory((before) => ({ ...before, loading: false, failed: true })),
      );
    },
    [client, player],
  );

  useEffect(() => {
    sequence.current += 1;
    setHistory(START);
    setRefunds(new Map());
    read(true);
    return () => {
      sequence.current += 1;
    };
  }, [read]);

  const checkRefund = (commandId: string) => {
    if (!player || refunds.get(commandId)?.phase === "checking") return;
    const mine = sequence.current;
    const store = (check: RefundCheck) =>
      mine === sequence.current && setRefunds((before) => new Map(before).set(commandId, check));
    store({ phase: "checking" });
    client.purchaseRefunds(player, commandId).then(
      (status) => store({ phase: "known", refunds: status.refunds }),
      (failure) => store({ phase: "failed", notFound: String(failure) === "not_found" }),
    );
  };

  return {
    ...history,
    refunds,
    more: () => read(false),
    retry: () => read(!history.loaded),
    checkRefund,
  };
}
