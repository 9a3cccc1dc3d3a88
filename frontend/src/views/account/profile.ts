// The profile form's rules: the name it starts with, the handle's form and when it may be sent.

import type { OnboardingProfile } from "../../native/records";

/** 3 to 24 characters, a letter first, then letters, digits and underscores. */
export const HANDLE_PATTERN = "[A-Za-z][A-Za-z0-9_]{2,23}";
const HANDLE = new RegExp(`^${HANDLE_PATTERN}$`);

/** The daemon's placeholder name is not offered as the player's own. */
export function initialDisplayName(profile: Pick<OnboardingProfile, "displayName">): string {
  return profile.displayName === "Player" ? "" : profile.displayName;
}

export interface ProfileInputs {
  readonly busy: boolean;
  readonly displayName: string;
  readonly handle: string;
}

/** "Continue" is offered once a name and a handle are typed; the handle's form is checked on submit. */
export function canContinue({ busy, displayName, handle }: ProfileInputs): boolean {
  return !busy && displayName.trim() !== "" && handle !== "";
}

export function isValidHandle(handle: string): boolean {
  return HANDLE.test(handle.trim());
}
