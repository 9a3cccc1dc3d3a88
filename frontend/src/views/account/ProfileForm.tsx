// The profile step: the display name and the permanent handle. The handle's form is checked by the
// field itself on submit, so a handle such as "9lives" is never sent.

import type { JSX } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";
import type { OnboardingProfile } from "../../native/records";
import { FIELD_LIMITS, keepWithin } from "./fields";
import { canContinue, HANDLE_PATTERN, initialDisplayName, isValidHandle } from "./profile";
import { ONBOARDING_TEXTS } from "./texts";

interface Props {
  profile: OnboardingProfile;
  busy: boolean;
  onSave: (displayName: string, handle: string, expectedVersion: number) => void;
}

export function ProfileForm({ profile, busy, onSave }: Props) {
  const [displayName, setDisplayName] = useState(() => initialDisplayName(profile));
  const [handle, setHandle] = useState("");
  const nameField = useRef<HTMLInputElement>(null);
  useEffect(() => nameField.current?.focus(), []);

  const submit = (event: JSX.TargetedEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (!canContinue({ busy, displayName, handle }) || !isValidHandle(handle)) return;
    onSave(displayName.trim(), handle.trim(), profile.version);
  };

  return (
    <form class="account-form" onSubmit={submit}>
      <label class="account-field">
        <span>{ONBOARDING_TEXTS.displayName}</span>
        <input
          ref={nameField}
          type="text"
          name="displayName"
          required
          value={displayName}
          placeholder={ONBOARDING_TEXTS.displayNamePlaceholder}
          autocomplete="nickname"
          onInput={(event) => setDisplayName(keepWithin(FIELD_LIMITS.displayName)(event))}
        />
      </label>
      <label class="account-field">
        <span>{ONBOARDING_TEXTS.handle}</span>
        <span class="account-handle-input">
          <span aria-hidden="true">@</span>
          <input
            type="text"
            name="handle"
            required
            minLength={3}
            pattern={HANDLE_PATTERN}
            value={handle}
            placeholder={ONBOARDING_TEXTS.handlePlaceholder}
            autocomplete="off"
            autocapitalize="off"
            spellcheck={false}
            aria-describedby="handle-help"
            onInput={(event) => setHandle(keepWithin(FIELD_LIMITS.handle)(event))}
          />
        </span>
        <small id="handle-help" class="account-hint">
          {ONBOARDING_TEXTS.handleHelp}
        </small>
      </label>
      <button
        type="submit"
        class="button button-primary account-submit"
        disabled={!canContinue({ busy, displayName, handle })}
      >
        {busy ? ONBOARDING_TEXTS.saving : ONBOARDING_TEXTS.continue}
      </button>
    </form>
  );
}
