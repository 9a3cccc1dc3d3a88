// The sign-in dialog's rules, apart from its markup: which body it shows, what is disabled, its title
// and labels, the error line and when closing cancels the pending attempt.

import { SignInError } from "../../client/native-error";
import type { Account, AccountStatus } from "../../native/records";
import { accountProblemText, DIALOG_TEXTS, signInProblemText } from "./texts";

export type DialogMode = "sign_in" | "create" | "reset";

/** The mail the last action sent, shown instead of the form: the trimmed address it went to. */
export type SentMail = { readonly kind: "confirm" | "reset"; readonly email: string } | null;

const LOCKING_STATUSES: ReadonlySet<AccountStatus> = new Set([
  "signing_in",
  "rate_limited",
  "restoring",
  "signing_out",
]);

export interface LockInputs {
  readonly connected: boolean;
  readonly busy: boolean;
  readonly status: AccountStatus;
}

/** Everything but closing is disabled while not connected, busy, or the account is between states. */
export function controlsLocked({ connected, busy, status }: LockInputs): boolean {
  return !connected || busy || LOCKING_STATUSES.has(status);
}

export function dialogTitle(mode: DialogMode, given: string): string {
  if (mode === "create") return DIALOG_TEXTS.createTitle;
  if (mode === "reset") return DIALOG_TEXTS.resetTitle;
  return given;
}

export type DialogBody = "rate_limited" | "browser" | "choices";

/** The rate-limit notice, the browser notice after a provider choice, or the providers with the form. */
export function dialogBody(status: AccountStatus, passwordAttempt: boolean): DialogBody {
  if (status === "rate_limited") return "rate_limited";
  if (status === "signing_in" && !passwordAttempt) return "browser";
  return "choices";
}

export function submitLabel(mode: DialogMode, status: AccountStatus): string {
  if (status === "signing_in") return DIALOG_TEXTS.signingIn;
  if (mode === "create") return DIALOG_TEXTS.createAccount;
  if (mode === "reset") return DIALOG_TEXTS.emailResetLink;
  return DIALOG_TEXTS.signIn;
}

export interface PasswordField {
  readonly label: string;
  readonly autocomplete: "new-password" | "current-password";
  readonly hint: string | null;
}

/** The password field of a mode; reset asks for none. */
export function passwordField(mode: DialogMode): PasswordField | null {
  if (mode === "reset") return null;
  if (mode === "create") {
    return { label: DIALOG_TEXTS.choosePassword, autocomplete: "new-password", hint: DIALOG_TEXTS.passwordHint };
  }
  return { label: DIALOG_TEXTS.password, autocomplete: "current-password", hint: null };
}

export function emailAutocomplete(mode: DialogMode): "email" | "username" {
  return mode === "create" ? "email" : "username";
}

/** What an action's failure shows: the sign-in problem's text, else the generic account text. */
export function failureText(error: unknown): string {
  return error instanceof SignInError ? signInProblemText(error.problem) : DIALOG_TEXTS.generic;
}

export interface ErrorLineInputs {
  readonly actionError: string | null;
  readonly account: Pick<Account, "problem" | "deleteAfter">;
  readonly connected: boolean;
  readonly locale?: string;
}

/** The action's error, else the account's problem, else a reminder to reconnect; null for none. */
export function errorLine({ actionError, account, connected, locale }: ErrorLineInputs): string | null {
  if (actionError) return actionError;
  const problem = accountProblemText(account, locale);
  if (problem !== null) return problem;
  return connected ? null : DIALOG_TEXTS.reconnect;
}

export interface CloseInputs {
  readonly passwordAttempt: boolean;
  readonly busy: boolean;
  readonly status: AccountStatus;
}

/** A password attempt still under way (its security check may be open) is cancelled when the dialog closes. */
export function cancelsOnClose({ passwordAttempt, busy, status }: CloseInputs): boolean {
  return passwordAttempt && (busy || status === "signing_in" || status === "rate_limited");
}
