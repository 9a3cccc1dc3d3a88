import { describe, expect, it } from "vitest";
import { NativeError, SignInError } from "../../src/client/native-error";
import type { AccountStatus } from "../../src/native/records";
import {
  cancelsOnClose,
  controlsLocked,
  dialogBody,
  dialogTitle,
  emailAutocomplete,
  errorLine,
  failureText,
  passwordField,
  submitLabel,
} from "../../src/views/account/dialog-rules";
import { digitsOnly, limitCodePoints } from "../../src/views/account/fields";

const STATUSES: AccountStatus[] = [
  "signed_out",
  "restoring",
  "signing_in",
  "signed_in",
  "signing_out",
  "sign_out_failed",
  "error",
  "rate_limited",
];

describe("the sign-in dialog disables everything but closing", () => {
  const locking = new Set<AccountStatus>(["signing_in", "rate_limited", "restoring", "signing_out"]);
  it.each(STATUSES)("while the account is %s: only between states", (status) => {
    expect(controlsLocked({ connected: true, busy: false, status })).toBe(locking.has(status));
  });
  it("while not connected, and while an action runs", () => {
    expect(controlsLocked({ connected: false, busy: false, status: "signed_out" })).toBe(true);
    expect(controlsLocked({ connected: true, busy: true, status: "signed_out" })).toBe(true);
  });
});

describe("the sign-in dialog's body, title and labels", () => {
  const bodies: Array<{ why: string; status: AccountStatus; passwordAttempt: boolean; body: string }> = [
    {
      why: "rate limited shows the rate-limit notice",
      status: "rate_limited",
      passwordAttempt: true,
      body: "rate_limited",
    },
    {
      why: "signing in after a provider choice shows the browser notice",
      status: "signing_in",
      passwordAttempt: false,
      body: "browser",
    },
    { why: "signing in with a password keeps the form", status: "signing_in", passwordAttempt: true, body: "choices" },
    {
      why: "signed out shows the providers and the form",
      status: "signed_out",
      passwordAttempt: false,
      body: "choices",
    },
    {
      why: "an account error shows the providers and the form",
      status: "error",
      passwordAttempt: false,
      body: "choices",
    },
  ];
  it.each(bodies)("$why", ({ status, passwordAttempt, body }) => {
    expect(dialogBody(status, passwordAttempt)).toBe(body);
  });

  const labels: Array<{ mode: "sign_in" | "create" | "reset"; status: AccountStatus; title: string; submit: string }> =
    [
      { mode: "sign_in", status: "signed_out", title: "Sign in to chat", submit: "Sign in" },
      { mode: "create", status: "signed_out", title: "Create account", submit: "Create account" },
      { mode: "reset", status: "signed_out", title: "Reset password", submit: "Email me a reset link" },
      { mode: "sign_in", status: "signing_in", title: "Sign in to chat", submit: "Signing in…" },
      { mode: "create", status: "signing_in", title: "Create account", submit: "Signing in…" },
    ];
  it.each(labels)(
    "in $mode mode while $status: title “$title”, submit “$submit”",
    ({ mode, status, title, submit }) => {
      expect(dialogTitle(mode, "Sign in to chat")).toBe(title);
      expect(submitLabel(mode, status)).toBe(submit);
    },
  );

  it("asks for a new password when creating, the current one when signing in, none when resetting", () => {
    expect(passwordField("create")).toEqual({
      label: "Choose a password",
      autocomplete: "new-password",
      hint: "At least 10 characters.",
    });
    expect(passwordField("sign_in")).toEqual({ label: "Password", autocomplete: "current-password", hint: null });
    expect(passwordField("reset")).toBeNull();
    expect([emailAutocomplete("create"), emailAutocomplete("sign_in"), emailAutocomplete("reset")]).toEqual([
      "email",
      "username",
      "username",
    ]);
  });
});

describe("the sign-in dialog's error line", () => {
  const closed = { problem: "account_closed" as const, deleteAfter: "2026-04-02T12:00:00Z" };
  const cases: Array<{ why: string; inputs: Parameters<typeof errorLine>[0]; line: string | null }> = [
    {
      why: "the action's error comes first",
      inputs: { actionError: "Sign-in was cancelled.", account: closed, connected: false },
      line: "Sign-in was cancelled.",
    },
    {
      why: "then the account's problem",
      inputs: { actionError: null, account: closed, connected: false, locale: "en-US" },
      line: "This Orlume account is closed and will be deleted after April 2, 2026.",
    },
    {
      why: "then a reminder to reconnect",
      inputs: { actionError: null, account: { problem: null }, connected: false },
      line: "Reconnect to Orlume to sign in.",
    },
    { why: "else nothing", inputs: { actionError: null, account: { problem: null }, connected: true }, line: null },
  ];
  it.each(cases)("$why", ({ inputs, line }) => {
    expect(errorLine(inputs)).toBe(line);
  });

  it("shows a sign-in problem's text, and the generic account text for anything else", () => {
    expect(failureText(new SignInError("weak_password"))).toBe(
      "Choose a stronger password: at least 10 characters, and not one that is easy to guess.",
    );
    const refused = new NativeError({
      command: "desktop_sign_in",
      code: null,
      message: "Could not start sign-in. Please try again.",
      reason: "",
      unexpected: false,
    });
    for (const failure of [refused, "busy", new Error("An account operation is already in progress.")]) {
      expect(failureText(failure)).toBe("The account change could not finish. Please try again.");
    }
  });
});

describe("closing the sign-in dialog cancels a password attempt still under way", () => {
  const cases: Array<{ why: string; inputs: Parameters<typeof cancelsOnClose>[0]; cancels: boolean }> = [
    {
      why: "a password attempt waiting for its answer",
      inputs: { passwordAttempt: true, busy: true, status: "signed_out" },
      cancels: true,
    },
    {
      why: "a password attempt while signing in",
      inputs: { passwordAttempt: true, busy: false, status: "signing_in" },
      cancels: true,
    },
    {
      why: "a password attempt while rate limited",
      inputs: { passwordAttempt: true, busy: false, status: "rate_limited" },
      cancels: true,
    },
    {
      why: "not a finished password attempt",
      inputs: { passwordAttempt: true, busy: false, status: "signed_out" },
      cancels: false,
    },
    {
      why: "not a browser sign-in",
      inputs: { passwordAttempt: false, busy: true, status: "signing_in" },
      cancels: false,
    },
  ];
  it.each(cases)("$why: $cancels", ({ inputs, cancels }) => {
    expect(cancelsOnClose(inputs)).toBe(cancels);
  });
});

describe("the account fields' limits", () => {
  it("count code points, not UTF-16 units", () => {
    expect(limitCodePoints("🎮".repeat(70), 64)).toBe("🎮".repeat(64));
    expect(limitCodePoints("a".repeat(25), 24)).toBe("a".repeat(24));
    expect(limitCodePoints("short", 24)).toBe("short");
  });
  it("keep only digits, at most as many as the field takes", () => {
    expect(digitsOnly("2a0-0８9", 4)).toBe("2009");
    expect(digitsOnly("123", 2)).toBe("12");
  });
});
