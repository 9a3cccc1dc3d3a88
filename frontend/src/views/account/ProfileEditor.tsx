// "Your profile" on the account page: the display name the player may change, the permanent handle.
// After a failed save the profile is read again quietly, so the form shows what the account holds.

import type { JSX } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";
import { stringForm } from "../../client/failures";
import type { OnboardingProfile } from "../../native/records";
import { useShell } from "../../shell/services";

const PROBLEMS: Record<string, string> = {
  version_conflict: "Your profile changed elsewhere. Review it and try again.",
  invalid_request: "Choose a different display name and try again.",
  sign_in_required: "Your session has ended. Sign out, then sign in again.",
  forbidden: "Your account could not be updated. Contact Orlume support.",
  busy: "An account update is finishing. Please try again.",
};

export function profileProblemText(code: string): string {
  return PROBLEMS[code] ?? "Your profile didn’t save. Check your connection and try again.";
}

export function handleLine(handle: string): string {
  return handle.startsWith("@") ? handle : `@${handle}`;
}

export function ProfileEditor({ player }: { player: string }) {
  const { client } = useShell();
  const [profile, setProfile] = useState<OnboardingProfile | null>(null);
  const [reading, setReading] = useState(false);
  const [name, setName] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState<{ text: string; alert: boolean } | null>(null);
  const live = useRef(true);
  useEffect(
    () => () => {
      live.current = false;
    },
    [],
  );

  const read = async (quietly: boolean) => {
    if (!quietly) setReading(true);
    try {
      const snapshot = await client.onboarding(player, { kind: "read" });
      if (live.current && snapshot.userId === player) setProfile(snapshot.profile);
    } catch {
      if (live.current && !quietly) setStatus({ text: "Your profile couldn’t load. Try again.", alert: false });
    } finally {
      if (live.current) setReading(false);
    }
  };
  useEffect(() => void read(false), []);

  if (profile === null) {
    return (
      <section class="account-profile-editor" aria-label="Your profile">
        <h2>Your profile</h2>
        {reading ? (
          <p role="status">Loading your profile…</p>
        ) : (
          <button type="button" class="button" onClick={() => void read(false)}>
            Reload profile
          </button>
        )}
        {status !== null ? <p role="status">{status.text}</p> : null}
      </section>
    );
  }

  const typed = name ?? profile.displayName;
  const trimmed = typed.trim();
  const save = async (event: JSX.TargetedEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (busy || trimmed === "" || trimmed === profile.displayName) return;
    setBusy(true);
    setStatus(null);
    try {
      const snapshot = await client.onboarding(player, {
        kind: "update_profile",
        displayName: trimmed,
        expectedVersion: profile.version,
      });
      if (!live.current) return;
      setProfile(snapshot.profile);
      setName(null);
      setStatus({ text: "Saved.", alert: false });
    } catch (error) {
      if (!live.current) return;
      setStatus({ text: profileProblemText(stringForm(error)), alert: true });
      await read(true);
    } finally {
      if (live.current) setBusy(false);
    }
  };
  return (
    <section class="account-profile-editor" aria-label="Your profile">
      <h2>Your profile</h2>
      <form onSubmit={save}>
        <label class="account-field">
          <span>Display name</span>
          <input
            type="text"
            required
            maxLength={64}
            autocomplete="nickname"
            value={typed}
            onInput={(event) => setName(event.currentTarget.value)}
          />
        </label>
        {profile.handle ? (
          <p class="profile-handle">
            <span>Handle</span> <span>{handleLine(profile.handle)}</span> <small>Handles are permanent.</small>
          </p>
        ) : null}
        <button
          type="submit"
          class="button button-primary"
          disabled={busy || trimmed === "" || trimmed === profile.displayName}
        >
          {busy ? "Saving…" : "Save display name"}
        </button>
        {status !== null ? <p role={status.alert ? "alert" : "status"}>{status.text}</p> : null}
      </form>
    </section>
  );
}
