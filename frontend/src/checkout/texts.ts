// The checkout dialog's texts.

export interface ProblemText {
  title: string;
  body: string | null;
}

const PROBLEMS: Record<string, ProblemText> = {
  expired: { title: "This checkout has expired", body: "Request a new quote in the game." },
  changed: { title: "The price changed", body: "The price changed. Check the new price before buying." },
  storage_unavailable: { title: "Your decision could not be saved", body: "No decision was sent." },
  forbidden: { title: "Purchases are unavailable", body: "Buying items requires an account for someone 18 or older." },
  sign_in_required: { title: "Sign in to Orlume to buy this.", body: null },
  rate_limited: { title: "Too many tries. Wait a moment and try again.", body: null },
};

const UNREACHABLE: ProblemText = { title: "Couldn’t reach Orlume. Try again.", body: null };

export function problemText(problem: string): ProblemText {
  return Object.hasOwn(PROBLEMS, problem) ? PROBLEMS[problem]! : UNREACHABLE;
}

export const FORBIDDEN = problemText("forbidden");

const grouping = new Intl.NumberFormat("en-US");

/** An amount of Sparks as the player reads it: "1,200 Sparks". */
export function sparks(amount: number): string {
  return `${grouping.format(amount)} Sparks`;
}

export const TEXT = {
  approveIntro: "Confirm your purchase in Orlume. Nothing is charged until you confirm.",
  linesLabel: "In this purchase",
  price: "Price",
  balance: "Your balance",
  after: "After purchase",
  short: "You don’t have enough Sparks for this purchase.",
  decidedUnknown: "We couldn’t confirm this purchase. Check its status before buying again.",
  review: "Your purchase is being reviewed. Don’t buy again.",
  slow: "This is taking longer than usual. Your purchase is saved. Check its status without buying again.",
  pending: "Confirming your purchase. Don’t buy again.",
  doneTitle: "Purchase complete",
  doneBody: "The game will receive your items.",
  insufficientTitle: "Not enough Sparks",
  rejectedTitle: "Purchase couldn’t be completed",
  declinedTitle: "Purchase cancelled",
  endedTitle: "This offer ended",
  nothingCharged: "Nothing was charged.",
  cancel: "Cancel",
  confirm: "Confirm purchase",
  buying: "Buying…",
  getSparks: "Get Sparks",
  close: "Close",
  check: "Check purchase status",
  checking: "Checking…",
  done: "Done",
} as const;
