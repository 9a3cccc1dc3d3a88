// The item shop's and the purchase history's records as the page names them, generated from the
// native descriptions.

export type {
  BundleContent,
  ItemPage,
  PurchaseItem,
  PurchasesPage,
  QuotedBundle,
  RefundStatus,
  StoreBundle,
  StoreItem,
  CheckoutQuote as ItemQuote,
  CheckoutState as ItemQuoteState,
  ItemsAction as ItemAction,
  ItemsBundlePrice as BundlePrice,
  ItemsOwnedItems as OwnedItems,
  ItemsSnapshot as ItemShopState,
  PurchasesReceipt as PurchaseReceipt,
  QuotedCheckoutLine as ItemQuoteLine,
  Refund as RefundEntry,
  Saved as SavedItemRequest,
} from "./generated-records";
