// "Your profile" on the account page: the display name the player may change, the permanent handle.
// After a failed save the profile is read again quietly, so the form shows what the account holds.

import type { JSX } from "preact";
import { useEffect, useState } from "preact/hooks";
import { stringForm } from "../../client/failures";
import type { OnboardingProfile } from "../../native/records";
import { useShell } from "../../shell/services";
import { useLocalRunner } from "../../state/action-runner";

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
  const [name, setName] = useState<string | null>(null);
  const [status, setStatus] = useState<{ text: string; alert: boolean } | null>(null);
  // The editor says what failed in its own words; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const reading = runner.isPending("read");
  // A failed save reads the profile again before the next one.
  const busy = runner.busyId !== null;

  const readProfile = async () => {
    const snapshot = await client.onboarding(player, { kind: "read" });
    if (snapshot.userId === player) setProfile(snapshot.profile);
  };
  const read = async () => {
    const outcome = await runner.run("read", readProfile);
    if ("error" in outcome) setStatus({ text: "Your profile couldn’t load. Try again.", alert: false });
  };
  useEffect(() => void read(), []);

  if (profile === null) {
    return (
      <section class="account-profile-editor" aria-label="Your profile">
        <h2>Your profile</h2>
        {reading ? (
          <p role="status">Loading your profile…</p>
        ) : (
          <button type="button" class="button" onClick={() => void read()}>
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
    setStatus(null);
    const outcome = await runner.run("save", () =>
      client.onboarding(player, { kind: "update_profile", displayName: trimmed, expectedVersion: profile.version }),
    );
    if (outcome.ok) {
      setProfile(outcome.value.profile);
      setName(null);
      setStatus({ text: "Saved.", alert: false });
    } else if ("error" in outcome) {
      setStatus({ text: profileProblemText(stringForm(outcome.error)), alert: true });
      // The profile as the account holds it now; the editor gone, the failure was dropped.
      await runner.run("read", readProfile);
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
