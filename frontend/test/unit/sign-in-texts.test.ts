import { describe, expect, it } from "vitest";
import { SIGN_IN_CODES } from "../../src/client/texts";
import {
  accountProblemText,
  onboardingProblemText,
  SIGN_IN_PROBLEM_TEXTS,
  signInProblemText,
} from "../../src/views/account/texts";

// The texts as the player must read them, typographic apostrophes included, written out here on their
// own so that a changed character in the page's table fails.
const SIGN_IN_TEXTS: Array<[code: string, text: string]> = [
  ["unavailable", "We couldn’t reach Orlume. Check your connection and try again."],
  ["invalid_response", "We couldn’t verify your sign-in. Please try again."],
  ["session_expired", "Your session has ended. Sign in again to continue."],
  [
    "secure_storage",
    "Orlume couldn’t update your saved sign-in. Unlock your computer’s credential store, then try again.",
  ],
  ["keychain_locked", "Your keychain is locked. Unlock it to stay signed in."],
  ["cancelled", "Sign-in was cancelled."],
  ["timed_out", "Sign-in timed out. Please try again."],
  ["identity_changed", "Your account changed during sign-in. Please sign in again."],
  [
    "remote_sign_out_everywhere",
    "You’re signed out here, but Orlume couldn’t finish signing out your other devices. Sign in and try Sign out everywhere again.",
  ],
  [
    "remote_sign_out",
    "You’re signed out on this computer, but Orlume couldn’t reach its servers to end the session there.",
  ],
  ["account_closed", "This Orlume account is closed."],
  ["account_deleted", "This Orlume account has been deleted."],
  ["busy", "An account operation is already in progress."],
  ["invalid_credentials", "That email and password don’t match a Orlume account."],
  ["email_not_confirmed", "Confirm your email address first. Open the link we emailed you, then sign in."],
  ["weak_password", "Choose a stronger password: at least 10 characters, and not one that is easy to guess."],
  ["invalid_email", "Enter a valid email address."],
  ["rate_limited", "Too many attempts. Wait a few minutes, then try again."],
  ["email_taken", "This email already has a Orlume account. Sign in, or reset your password."],
  [
    "email_sign_up_unavailable",
    "Creating an account with email isn’t available right now. Continue with Apple or Google instead.",
  ],
  ["captcha_failed", "Complete the security check, then try again."],
  [
    "service_error",
    "Orlume couldn’t finish this right now. Please try again in a few minutes, or continue with Apple or Google.",
  ],
  ["app_update_required", "This version of Orlume Games is no longer supported. Update to keep playing."],
];

describe("the sign-in problem texts", () => {
  it.each(SIGN_IN_TEXTS)("%s reads byte for byte as written", (code, text) => {
    expect(Buffer.from(signInProblemText(code))).toEqual(Buffer.from(text));
  });

  it("cover exactly the 23 codes the password operations accept", () => {
    expect(SIGN_IN_TEXTS).toHaveLength(23);
    expect(Object.keys(SIGN_IN_PROBLEM_TEXTS).sort()).toEqual(SIGN_IN_TEXTS.map(([code]) => code).sort());
    expect([...SIGN_IN_CODES].sort()).toEqual(SIGN_IN_TEXTS.map(([code]) => code).sort());
  });

  it.each(["not_a_code", "", "toString", "__proto__", "sign_in_required"])("read %j as unavailable", (code) => {
    expect(signInProblemText(code)).toBe("We couldn’t reach Orlume. Check your connection and try again.");
  });
});

describe("the account problem text", () => {
  const cases: Array<{ why: string; account: Parameters<typeof accountProblemText>[0]; text: string | null }> = [
    { why: "no problem gives none", account: { problem: null }, text: null },
    {
      why: "a closed account with a deletion date names the date in the long style",
      account: { problem: "account_closed", deleteAfter: "2026-04-02T12:00:00Z" },
      text: "This Orlume account is closed and will be deleted after April 2, 2026.",
    },
    {
      why: "a closed account with a date that does not parse reads as closed",
      account: { problem: "account_closed", deleteAfter: "soon" },
      text: "This Orlume account is closed.",
    },
    {
      why: "a closed account without a date reads as closed",
      account: { problem: "account_closed" },
      text: "This Orlume account is closed.",
    },
    {
      why: "a deletion date beside another problem is not shown",
      account: { problem: "account_deleted", deleteAfter: "2026-04-02T12:00:00Z" },
      text: "This Orlume account has been deleted.",
    },
    {
      why: "any other problem gives its text from the table",
      account: { problem: "remote_sign_out" },
      text: "You’re signed out on this computer, but Orlume couldn’t reach its servers to end the session there.",
    },
  ];
  it.each(cases)("$why", ({ account, text }) => {
    expect(accountProblemText(account, "en-US")).toBe(text);
  });
});

describe("the onboarding problem texts", () => {
  const fallback = "We couldn’t save or check your account. Check your connection and try again.";
  const cases: Array<[code: string, text: string]> = [
    ["handle_taken", "That handle is already taken. Try another one."],
    ["handle_locked", "Your handle was already saved. We’ve refreshed your profile."],
    ["version_conflict", "Your profile changed elsewhere. Review it and try again."],
    ["age_declaration_locked", "Your birthday was already saved. We’ve refreshed your account."],
    ["invalid_request", "Check your details and try again."],
    ["sign_in_required", "Your session has ended. Sign out, then sign in again."],
    ["forbidden", "Your account could not be updated. Contact Orlume support."],
    ["busy", "An account update is finishing. Please try again."],
    ["unavailable", fallback],
    ["invalid_response", fallback],
    ["command_refused", fallback],
    ["constructor", fallback],
  ];
  it.each(cases)("%s reads as written", (code, text) => {
    expect(Buffer.from(onboardingProblemText(code))).toEqual(Buffer.from(text));
  });
});
