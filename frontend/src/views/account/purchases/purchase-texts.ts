// The purchase history's words: ledger operation titles, receipt status chips and refund statuses.

const OPERATION_TITLES: Readonly<Record<string, string>> = {
  ISSUE_PURCHASED: "Sparks pack",
  ISSUE_PROMOTION: "Promotional Sparks",
  ISSUE_SUBSCRIPTION: "Subscription Sparks",
  ISSUE_SUPPORT: "Sparks from Support",
  ISSUE_MIGRATION: "Sparks moved to your account",
  ISSUE_REFUND: "Sparks refund",
  ISSUE_BETA_GRANT: "Beta Sparks",
  ISSUE_MODERATION_CREDIT: "Account credit",
  CATALOG_PURCHASE: "Item purchase",
  CATALOG_GIFT_PURCHASE: "Gift purchase",
  CREATOR_TIP: "Creator tip",
  ITEM_MINT: "Item received",
  ITEM_CONSUME: "Item used",
  ITEM_BURN: "Item removed",
  MARKETPLACE_LISTING_LOCK: "Marketplace listing",
  MARKETPLACE_SALE: "Marketplace sale",
  TRANSACTION_REVERSAL: "Reversal",
};

const REFUNDABLE = new Set(["ISSUE_PURCHASED", "CATALOG_PURCHASE", "CATALOG_GIFT_PURCHASE"]);

const STATUS_CHIPS: Readonly<Record<string, string>> = {
  confirmed: "Confirmed",
  projected: "Confirmed",
  completed: "Completed",
};

const REFUND_WORDS: Readonly<Record<string, string>> = {
  processing: "processing",
  confirmed: "confirmed",
  projected: "confirmed",
  completed: "completed",
  rejected: "declined",
  conflicted: "needs review by Support",
  failed: "failed",
};

export function operationTitle(operation: string): string | null {
  return Object.hasOwn(OPERATION_TITLES, operation) ? OPERATION_TITLES[operation]! : null;
}

export const refundable = (operation: string) => REFUNDABLE.has(operation);

/** The chip's text; empty for a status outside the table. */
export function statusChip(status: string): string {
  return Object.hasOwn(STATUS_CHIPS, status) ? STATUS_CHIPS[status]! : "";
}

export function refundWord(status: string): string {
  return Object.hasOwn(REFUND_WORDS, status) ? REFUND_WORDS[status]! : status;
}

export function mediumDate(iso: string): string {
  const at = new Date(iso);
  return Number.isNaN(at.getTime()) ? iso : at.toLocaleDateString(undefined, { dateStyle: "medium" });
}

/** "Receipt …" and the last 8 characters of the id. */
export const receiptTag = (receiptId: string) => `Receipt …${receiptId.slice(-8)}`;
