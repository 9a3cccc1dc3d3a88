// The sign-in dialog: Apple or Google in the browser, or e-mail and password; creating an account and
// asking for a password reset in the same dialog. The daemon owns the session: the dialog sends the
// commands and shows the account snapshot it is given. The password lives only in this component's
// state, and only until the command that carries it has answered.

import "./account.css";
import { X } from "lucide-preact";
import type { JSX } from "preact";
import { useState } from "preact/hooks";
import { captureActionFailure } from "../../app/crash-reporting";
import type { DesktopClient } from "../../client/desktop-client";
import { isUnexpected } from "../../client/native-error";
import type { Account, PasswordReset, SignInProvider, WebsiteDestination } from "../../native/records";
import { useShell } from "../../shell/services";
import { useActionRunner } from "../../state/action-runner";
import type { SignInDialogProps } from "../../kit/view-types";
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
  type DialogMode,
  type SentMail,
} from "./dialog-rules";
import { FIELD_LIMITS, keepWithin } from "./fields";
import { AppleMark, GoogleMark } from "./provider-marks";
import { confirmSentText, DIALOG_TEXTS, RATE_LIMIT_TEXTS, resetSentText } from "./texts";
import { useModal } from "../../kit/use-modal";

export type SignInClient = Pick<
  DesktopClient,
  "signIn" | "signInWithPassword" | "signUp" | "resetPassword" | "cancelSignIn" | "openWebsite"
>;

export interface SignInDialogViewProps extends SignInDialogProps {
  client: SignInClient;
  account: Account;
  connected: boolean;
  passwordReset: PasswordReset["kind"] | undefined;
}

/** A failure already turned into the dialog's text: the action runner shows its message. */
class ShownFailure extends Error {}

const TITLE_ID = "sign-in-title";

/** The dialog as the shell opens it: the snapshot, the connection and the client from the shell. */
export function ShellSignInDialog({ title, close }: SignInDialogProps) {
  const { client, snapshot } = useShell();
  return (
    <SignInDialog
      client={client}
      account={snapshot.account}
      connected={snapshot.connection === "connected"}
      passwordReset={client.capabilities.passwordReset}
      title={title}
      close={close}
    />
  );
}

export function SignInDialog({ client, account, connected, passwordReset, title, close }: SignInDialogViewProps) {
  const [mode, setMode] = useState<DialogMode>("sign_in");
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [sent, setSent] = useState<SentMail>(null);
  const [error, setError] = useState<string | null>(null);
  const [passwordAttempt, setPasswordAttempt] = useState(false);
  const runner = useActionRunner({ showError: setError, reportFailure: captureActionFailure }, { oneAtATime: true });
  const busy = runner.busyId !== null;
  const { status } = account;
  const locked = controlsLocked({ connected, busy, status });

  const act = (id: string, job: () => Promise<unknown>, text: (error: unknown) => string = failureText) =>
    void runner.run(id, () =>
      job().catch((caught: unknown) => {
        throw isUnexpected(caught) ? caught : new ShownFailure(text(caught));
      }),
    );
  const browserFailed = () => DIALOG_TEXTS.browserFailed;
  const openWebsite = (destination: WebsiteDestination) =>
    act("website", () => client.openWebsite(destination), browserFailed);

  const changeMode = (next: DialogMode) => {
    setMode(next);
    setSent(null);
    setPassword("");
    setError(null);
  };

  const closeDialog = () => {
    if (cancelsOnClose({ passwordAttempt, busy, status })) client.cancelSignIn().catch(() => undefined);
    close();
  };
  const modal = useModal(closeDialog);

  const chooseProvider = (provider: SignInProvider) => {
    setPasswordAttempt(false);
    act("provider", () => client.signIn(provider));
  };

  const forgotPassword = () => {
    if (passwordReset === "website") openWebsite("password_reset");
    else changeMode("reset");
  };

  const submit = (event: JSX.TargetedEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (locked) return;
    setPasswordAttempt(true);
    const typed = email;
    if (mode === "reset") {
      return act("password", async () => {
        await client.resetPassword(typed);
        setSent({ kind: "reset", email: typed.trim() });
      });
    }
    const secret = password;
    if (mode === "create") {
      return act("password", async () => {
        const outcome = await client.signUp(typed, secret);
        setPassword("");
        if (outcome === "confirm_email") setSent({ kind: "confirm", email: typed.trim() });
      });
    }
    act("password", async () => {
      await client.signInWithPassword(typed, secret);
      setPassword("");
    });
  };

  const body = dialogBody(status, passwordAttempt);
  const line = errorLine({ actionError: error, account, connected });

  return (
    <dialog {...modal} class="dialog account-sign-in-dialog" aria-labelledby={TITLE_ID}>
      <h2 id={TITLE_ID}>{dialogTitle(mode, title)}</h2>
      {body === "rate_limited" ? (
        <div class="account-panel" role="status">
          <h3>{RATE_LIMIT_TEXTS.heading}</h3>
          <p>{RATE_LIMIT_TEXTS.text}</p>
        </div>
      ) : body === "browser" ? (
        <div class="account-panel" role="status">
          <h3>{DIALOG_TEXTS.browserHeading}</h3>
          <p>{DIALOG_TEXTS.browserText}</p>
          <button
            type="button"
            class="text-link"
            disabled={busy}
            onClick={() => act("cancel", () => client.cancelSignIn())}
          >
            {DIALOG_TEXTS.cancelSignIn}
          </button>
        </div>
      ) : (
        <>
          <div class="account-provider-buttons">
            <button
              type="button"
              class="button account-provider-button"
              disabled={locked}
              onClick={() => chooseProvider("apple")}
            >
              <AppleMark />
              {DIALOG_TEXTS.apple}
            </button>
            <button
              type="button"
              class="button account-provider-button"
              disabled={locked}
              onClick={() => chooseProvider("google")}
            >
              <GoogleMark />
              {DIALOG_TEXTS.google}
            </button>
          </div>
          <p class="account-sign-in-divider" role="separator">
            <span>{DIALOG_TEXTS.divider}</span>
          </p>
          {sent ? (
            <div class="account-panel" role="status">
              <h3>{DIALOG_TEXTS.sentHeading}</h3>
              <p>{sent.kind === "confirm" ? confirmSentText(sent.email) : resetSentText(sent.email)}</p>
              <button type="button" class="text-link" disabled={locked} onClick={() => changeMode("sign_in")}>
                {DIALOG_TEXTS.backToSignIn}
              </button>
            </div>
          ) : (
            <form class="account-form" noValidate onSubmit={submit}>
              <label class="account-field">
                <span>{DIALOG_TEXTS.email}</span>
                <input
                  type="email"
                  name="email"
                  value={email}
                  disabled={locked}
                  autocomplete={emailAutocomplete(mode)}
                  autocapitalize="off"
                  spellcheck={false}
                  onInput={(event) => setEmail(keepWithin(FIELD_LIMITS.email)(event))}
                />
              </label>
              <PasswordInput mode={mode} value={password} disabled={locked} onChange={setPassword} />
              <button type="submit" class="button button-primary account-submit" disabled={locked}>
                {submitLabel(mode, status)}
              </button>
              <ModeLinks mode={mode} disabled={locked} onMode={changeMode} onForgot={forgotPassword} />
            </form>
          )}
        </>
      )}
      {line ? (
        <p class="account-error" role="alert">
          {line}
        </p>
      ) : null}
      <p class="sign-in-legal">
        {DIALOG_TEXTS.legalLead}{" "}
        <button type="button" class="text-link" disabled={busy} onClick={() => openWebsite("terms")}>
          {DIALOG_TEXTS.terms}
        </button>{" "}
        {DIALOG_TEXTS.and}{" "}
        <button type="button" class="text-link" disabled={busy} onClick={() => openWebsite("privacy")}>
          {DIALOG_TEXTS.privacy}
        </button>
        .
      </p>
      <button type="button" class="icon-button dialog-close" aria-label={DIALOG_TEXTS.close} onClick={closeDialog}>
        <X size={18} aria-hidden="true" />
      </button>
    </dialog>
  );
}

interface PasswordInputProps {
  mode: DialogMode;
  value: string;
  disabled: boolean;
  onChange: (value: string) => void;
}

function PasswordInput({ mode, value, disabled, onChange }: PasswordInputProps) {
  const field = passwordField(mode);
  if (!field) return null;
  return (
    <label class="account-field">
      <span>{field.label}</span>
      <input
        type="password"
        name="password"
        value={value}
        disabled={disabled}
        autocomplete={field.autocomplete}
        minLength={mode === "create" ? 10 : undefined}
        aria-describedby={field.hint ? "password-hint" : undefined}
        onInput={(event) => onChange(keepWithin(FIELD_LIMITS.password)(event))}
      />
      {field.hint ? (
        <small id="password-hint" class="account-hint">
          {field.hint}
        </small>
      ) : null}
    </label>
  );
}

interface ModeLinksProps {
  mode: DialogMode;
  disabled: boolean;
  onMode: (mode: DialogMode) => void;
  onForgot: () => void;
}

function ModeLinks({ mode, disabled, onMode, onForgot }: ModeLinksProps) {
  const link = (label: string, onClick: () => void) => (
    <button type="button" class="text-link" disabled={disabled} onClick={onClick}>
      {label}
    </button>
  );
  return (
    <p class="account-links">
      {mode === "sign_in" ? (
        <>
          {link(DIALOG_TEXTS.createAccount, () => onMode("create"))}
          {link(DIALOG_TEXTS.forgotPassword, onForgot)}
        </>
      ) : mode === "create" ? (
        link(DIALOG_TEXTS.haveAccount, () => onMode("sign_in"))
      ) : (
        link(DIALOG_TEXTS.backToSignIn, () => onMode("sign_in"))
      )}
    </p>
  );
}
