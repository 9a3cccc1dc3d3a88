// The texts of the sign-in dialog and the onboarding screens, and the tables that turn sign-in,
// account and onboarding problem codes into sentences.

import type { Account, SignInProblem } from "../../native/records";

export const SIGN_IN_PROBLEM_TEXTS: Readonly<Record<SignInProblem, string>> = {
  unavailable: "We couldn’t reach Orlume. Check your connection and try again.",
  invalid_response: "We couldn’t verify your sign-in. Please try again.",
  session_expired: "Your session has ended. Sign in again to continue.",
  secure_storage: "Orlume couldn’t update your saved sign-in. Unlock your computer’s credential store, then try again.",
  keychain_locked: "Your keychain is locked. Unlock it to stay signed in.",
  cancelled: "Sign-in was cancelled.",
  timed_out: "Sign-in timed out. Please try again.",
  identity_changed: "Your account changed during sign-in. Please sign in again.",
  remote_sign_out_everywhere:
    "You’re signed out here, but Orlume couldn’t finish signing out your other devices. Sign in and try Sign out everywhere again.",
  remote_sign_out:
    "You’re signed out on this computer, but Orlume couldn’t reach its servers to end the session there.",
  account_closed: "This Orlume account is closed.",
  account_deleted: "This Orlume account has been deleted.",
  busy: "An account operation is already in progress.",
  invalid_credentials: "That email and password don’t match a Orlume account.",
  email_not_confirmed: "Confirm your email address first. Open the link we emailed you, then sign in.",
  weak_password: "Choose a stronger password: at least 10 characters, and not one that is easy to guess.",
  invalid_email: "Enter a valid email address.",
  rate_limited: "Too many attempts. Wait a few minutes, then try again.",
  email_taken: "This email already has a Orlume account. Sign in, or reset your password.",
  email_sign_up_unavailable:
    "Creating an account with email isn’t available right now. Continue with Apple or Google instead.",
  captcha_failed: "Complete the security check, then try again.",
  service_error:
    "Orlume couldn’t finish this right now. Please try again in a few minutes, or continue with Apple or Google.",
  app_update_required: "This version of Orlume Games is no longer supported. Update to keep playing.",
};

/** The text of a sign-in problem code; a code outside the table reads as "unavailable". */
export function signInProblemText(code: string): string {
  return Object.hasOwn(SIGN_IN_PROBLEM_TEXTS, code)
    ? SIGN_IN_PROBLEM_TEXTS[code as SignInProblem]
    : SIGN_IN_PROBLEM_TEXTS.unavailable;
}

/** The date of a `deleteAfter` text in the locale's long style, or null when it does not parse. */
export function deletionDate(deleteAfter: string | undefined, locale?: string): string | null {
  if (!deleteAfter) return null;
  const date = new Date(deleteAfter);
  if (Number.isNaN(date.getTime())) return null;
  return new Intl.DateTimeFormat(locale, { dateStyle: "long" }).format(date);
}

/** The account's problem as a sentence; none without a problem. A closed account names its deletion date. */
export function accountProblemText(account: Pick<Account, "problem" | "deleteAfter">, locale?: string): string | null {
  if (account.problem === null) return null;
  const date = account.problem === "account_closed" ? deletionDate(account.deleteAfter, locale) : null;
  if (date !== null) return `This Orlume account is closed and will be deleted after ${date}.`;
  return signInProblemText(account.problem);
}

export const RATE_LIMIT_TEXTS = {
  heading: "Just a moment",
  text: "There were a lot of sign-ins in a short time. Orlume will try again automatically in a moment.",
} as const;

export const DIALOG_TEXTS = {
  title: "Sign in",
  createTitle: "Create account",
  resetTitle: "Reset password",
  close: "Close",
  apple: "Continue with Apple",
  google: "Continue with Google",
  divider: "or",
  browserHeading: "Continue in your browser",
  browserText: "Finish signing in in your browser, then come back here.",
  cancelSignIn: "Cancel sign-in",
  sentHeading: "Check your email",
  backToSignIn: "Back to sign in",
  email: "Email",
  password: "Password",
  choosePassword: "Choose a password",
  passwordHint: "At least 10 characters.",
  signingIn: "Signing in…",
  signIn: "Sign in",
  createAccount: "Create account",
  emailResetLink: "Email me a reset link",
  forgotPassword: "Forgot password?",
  haveAccount: "I already have an account",
  reconnect: "Reconnect to Orlume to sign in.",
  generic: "The account change could not finish. Please try again.",
  browserFailed: "Could not open your browser. Please try again.",
  legalLead: "By continuing, you agree to the",
  terms: "Terms",
  and: "and",
  privacy: "Privacy Policy",
} as const;

export function confirmSentText(email: string): string {
  return `We sent a link to ${email}. Open it to confirm your address and finish creating your account.`;
}

export function resetSentText(email: string): string {
  return `If ${email} has a Orlume account, we sent it a link to choose a new password.`;
}

export const ONBOARDING_PROBLEM_TEXTS: Readonly<Record<string, string>> = {
  handle_taken: "That handle is already taken. Try another one.",
  handle_locked: "Your handle was already saved. We’ve refreshed your profile.",
  version_conflict: "Your profile changed elsewhere. Review it and try again.",
  age_declaration_locked: "Your birthday was already saved. We’ve refreshed your account.",
  invalid_request: "Check your details and try again.",
  sign_in_required: "Your session has ended. Sign out, then sign in again.",
  forbidden: "Your account could not be updated. Contact Orlume support.",
  busy: "An account update is finishing. Please try again.",
};

export const ONBOARDING_FALLBACK = "We couldn’t save or check your account. Check your connection and try again.";

export function onboardingProblemText(code: string): string {
  return Object.hasOwn(ONBOARDING_PROBLEM_TEXTS, code)
    ? (ONBOARDING_PROBLEM_TEXTS[code] as string)
    : ONBOARDING_FALLBACK;
}

export const ONBOARDING_TEXTS = {
  checkNotice: "We couldn’t check your account. Trying again in the background.",
  tryAgain: "Try again",
  refresh: "Refresh account",
  signOut: "Sign out",
  birthdayTitle: "When were you born?",
  profileTitle: "What should we call you?",
  waitingTitle: "One moment…",
  checking: "Checking your account…",
  birthdayGroup: "Birthday",
  day: "Day",
  month: "Month",
  year: "Year",
  continue: "Continue",
  saving: "Saving…",
  futureBirthday: "Your birthday can’t be in the future.",
  invalidDate: "Enter a valid date.",
  aboutBirthday: "About your birthday",
  birthdayInfo:
    "Your birthday is private and helps set age-appropriate content. Contact support if you need to correct it after saving.",
  displayName: "Display name",
  displayNamePlaceholder: "Your name in Orlume",
  handle: "Unique handle",
  handlePlaceholder: "your_handle",
  handleHelp: "3–24 letters, numbers or underscores. Your handle is permanent.",
} as const;

export const NOTIFICATION_TEXTS = {
  pill: "Recommended",
  title: "Get game invites from friends",
  product: "Orlume Games",
  help: "Know when friends invite you to play, message you or add you.",
  turnOn: "Turn on notifications",
  notNow: "Not now",
  dismiss: "Dismiss",
} as const;

export function notificationFailureText(message: string): string {
  return `Couldn’t turn on notifications: ${message}`;
}
