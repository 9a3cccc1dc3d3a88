// The onboarding screen: the birthday, then the display name and handle. Until the first snapshot it
// says it is checking, or offers to try again.

import { LogOut, RotateCw } from "lucide-preact";
import { BirthdayForm } from "./BirthdayForm";
import type { WindowChrome } from "../../kit/view-types";
import { GateFrame } from "./GateFrame";
import { onboardingStep } from "./onboarding";
import type { GateState, OnboardingGate } from "./onboarding-gate";
import { ProfileForm } from "./ProfileForm";
import { ONBOARDING_TEXTS } from "./texts";

interface Props {
  /** None for the one draw before the player's gate exists: the screen then waits. */
  gate: OnboardingGate | null;
  state: GateState;
  chrome: WindowChrome;
}

const TITLE_ID = "onboarding-title";

export function OnboardingScreen({ gate, state, chrome }: Props) {
  const running = state.running || gate === null;
  const { snapshot } = state;
  const step = snapshot ? onboardingStep(snapshot) : null;
  const title =
    step === "birthday"
      ? ONBOARDING_TEXTS.birthdayTitle
      : step === "profile"
        ? ONBOARDING_TEXTS.profileTitle
        : ONBOARDING_TEXTS.waitingTitle;

  const buttons = [
    { label: ONBOARDING_TEXTS.refresh, Icon: RotateCw, press: () => gate?.read() },
    { label: ONBOARDING_TEXTS.signOut, Icon: LogOut, press: () => gate?.signOut() },
  ];
  const actions = buttons.map(({ label, Icon, press }) => (
    <button
      type="button"
      key={label}
      class="icon-button"
      aria-label={label}
      title={label}
      disabled={running}
      onClick={press}
    >
      <Icon size={17} aria-hidden="true" />
    </button>
  ));

  return (
    <GateFrame chrome={chrome} titleId={TITLE_ID} actions={actions}>
      <h1 id={TITLE_ID} class="gate-title">
        {title}
      </h1>
      {state.error ? (
        <p class="account-error" role="alert">
          {state.error}
        </p>
      ) : null}
      {step === "birthday" ? (
        <BirthdayForm busy={running} onSave={(birthday) => gate?.saveBirthday(birthday)} />
      ) : step === "profile" && snapshot ? (
        <ProfileForm
          key={snapshot.profile.version}
          profile={snapshot.profile}
          busy={running}
          onSave={(name, handle, version) => gate?.setupProfile(name, handle, version)}
        />
      ) : running ? (
        <p class="account-gate-waiting" role="status">
          {ONBOARDING_TEXTS.checking}
        </p>
      ) : (
        <button type="button" class="button button-primary account-submit" onClick={() => gate?.read()}>
          {ONBOARDING_TEXTS.tryAgain}
        </button>
      )}
    </GateFrame>
  );
}
