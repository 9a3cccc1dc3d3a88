// The purchases page: the player's ledger receipts, newest first, with their items and the refund
// status of each refundable receipt.

import { ReceiptText } from "lucide-preact";
import type { PurchaseReceipt } from "../../../native/shop-records";
import { useStoreServices } from "../../../kit/store-services";
import { sparksText } from "../../../kit/format";
import { mediumDate, operationTitle, receiptTag, refundable, refundWord, statusChip } from "./purchase-texts";
import { usePurchaseHistory, type RefundCheck } from "./use-purchase-history";
import "./purchases.css";
import type { WebsiteDestination } from "../../../native/records";

/** The product website's domain, named in the sparks-pack refund sentence. */
const WEBSITE_DOMAIN = "orlume.games";

export function PurchasesPage() {
  const { shell, player } = useStoreServices();
  if (!player) {
    return (
      <section class="account-purchases-page" aria-labelledby="purchases-heading">
        <h1 id="purchases-heading">Purchases</h1>
        <p>Sign in to see the Sparks packs and items you’ve bought.</p>
        <button type="button" class="button button-primary" onClick={() => shell.requestSignIn()}>
          Sign in
        </button>
      </section>
    );
  }
  return <History />;
}

function History() {
  const { shell } = useStoreServices();
  const history = usePurchaseHistory();
  const website = (destination: WebsiteDestination) =>
    void shell.client.openWebsite(destination).catch(() => undefined);
  return (
    <section class="account-purchases-page" aria-labelledby="purchases-heading">
      <button type="button" class="text-link breadcrumb" onClick={() => shell.navigate("account")}>
        Account
      </button>
      <h1 id="purchases-heading">Purchases</h1>
      <p class="lead">Sparks packs, items and credits on your Orlume account, newest first.</p>
      {!history.loaded && history.failed ? (
        <div class="state-frame" role="alert">
          <h2>Your purchases couldn’t be loaded</h2>
          <p>Nothing has changed on your account. Try again in a moment.</p>
          <button type="button" class="button" onClick={history.retry}>
            Try again
          </button>
        </div>
      ) : !history.loaded ? (
        <p role="status">Loading your purchases…</p>
      ) : history.receipts.length === 0 ? (
        <div class="state-frame account-purchases-empty">
          <ReceiptText size={32} aria-hidden="true" />
          <h2>No purchases yet</h2>
          <p>Sparks packs and items you buy will be listed here.</p>
          <button type="button" class="button button-primary" onClick={() => shell.navigate("sparks")}>
            Get Sparks
          </button>
        </div>
      ) : (
        <>
          <ul class="account-purchase-list" aria-label="Purchase history">
            {history.receipts.map((receipt) => (
              <ReceiptRow
                key={receipt.receiptId}
                receipt={receipt}
                check={history.refunds.get(receipt.commandId)}
                onCheck={() => history.checkRefund(receipt.commandId)}
                onWebsite={website}
              />
            ))}
          </ul>
          {history.failed ? <p role="alert">More purchases couldn’t be loaded. Try again.</p> : null}
          {history.cursor !== null || history.failed ? (
            <button
              type="button"
              class="button"
              disabled={history.loading}
              onClick={history.failed ? history.retry : history.more}
            >
              {history.loading ? "Loading…" : "Show more"}
            </button>
          ) : null}
        </>
      )}
      <p class="purchases-footnote">
        Item purchases show what they cost in Sparks; other amounts aren’t shown here yet. Your current balance is
        always on{" "}
        <button type="button" class="text-link" onClick={() => shell.navigate("sparks")}>
          Sparks
        </button>
        . Refunds follow the{" "}
        <button type="button" class="text-link" onClick={() => website("refunds")}>
          Refund and Billing Policy
        </button>
        . Sparks bought in the iPhone app are refunded by Apple, and in the Android app by Google Play.
      </p>
    </section>
  );
}

interface RowProps {
  receipt: PurchaseReceipt;
  check: RefundCheck | undefined;
  onCheck(): void;
  onWebsite(destination: WebsiteDestination): void;
}

function ReceiptRow({ receipt, check, onCheck, onWebsite }: RowProps) {
  const purchase = receipt.purchase;
  const title = purchase?.bundle?.name ?? operationTitle(receipt.operation) ?? "Purchase";
  const game = purchase ? (purchase.bundle ? `Bundle · ${purchase.gameName}` : purchase.gameName) : null;
  const checking = check?.phase === "checking";
  return (
    <li class="account-purchase-row">
      <div class="purchase-row-main">
        <h2>{title}</h2>
        <p class="account-purchase-meta">
          {game ? <span>{game}</span> : null}
          <span>{mediumDate(receipt.createdAt)}</span>
          <span title="Receipt ID — include it when you contact Support">{receiptTag(receipt.receiptId)}</span>
        </p>
      </div>
      <div class="account-purchase-row-side">
        {purchase ? <span class="purchase-total">{sparksText(purchase.totalSparks, true)}</span> : null}
        <span class="account-status-chip">{statusChip(receipt.status)}</span>
        {refundable(receipt.operation) ? (
          <button type="button" class="text-link" disabled={checking} onClick={onCheck}>
            {checking ? "Checking…" : "Refund status"}
          </button>
        ) : null}
      </div>
      {purchase && purchase.items.length > 0 ? (
        <ul class="account-purchase-items" aria-label={`Items in ${title}`}>
          {purchase.items.map((item, index) => (
            <li key={index}>
              <span>{item.quantity > 1 ? `${item.name} × ${item.quantity}` : item.name}</span>
              {purchase.bundle ? null : <span>{sparksText(item.sparks, true)}</span>}
            </li>
          ))}
        </ul>
      ) : null}
      {check && check.phase !== "checking" ? (
        <RefundLine check={check} sparksPack={receipt.operation === "ISSUE_PURCHASED"} onWebsite={onWebsite} />
      ) : null}
    </li>
  );
}

function RefundLine({
  check,
  sparksPack,
  onWebsite,
}: {
  check: RefundCheck;
  sparksPack: boolean;
  onWebsite(destination: WebsiteDestination): void;
}) {
  if (check.phase === "failed") {
    return (
      <p class="account-refund-line" role="status">
        {check.notFound
          ? "No refund details were found for this purchase."
          : "Refund status couldn’t be checked. Try again."}
      </p>
    );
  }
  if (check.phase !== "known") return null;
  if (check.refunds.length > 0) {
    return (
      <p class="account-refund-line" role="status">
        {check.refunds
          .map(
            (refund) =>
              `${refund.kind === "chargeback" ? "Chargeback" : "Refund"} ${refundWord(refund.status)} · ${mediumDate(refund.createdAt)}`,
          )
          .join(" · ")}
      </p>
    );
  }
  const support = (label: string) => (
    <button type="button" class="text-link" onClick={() => onWebsite("support")}>
      {label}
    </button>
  );
  return (
    <p class="account-refund-line" role="status">
      No refund on this purchase.{" "}
      {sparksPack ? (
        <>
          {`If you bought these Sparks on ${WEBSITE_DOMAIN}, `}
          {support("request a refund")}
        </>
      ) : (
        support("Request a refund")
      )}{" "}
      under the{" "}
      <button type="button" class="text-link" onClick={() => onWebsite("refunds")}>
        Refund and Billing Policy
      </button>
      .{sparksPack ? " Sparks bought in the iPhone or Android app are refunded by Apple or Google Play." : null}
    </p>
  );
}
