// What the onboarding gate decides from a snapshot: whether the account is onboarded, which step it
// shows, what replaces the pages, and how long it waits before reading again after a failure.

import type { OnboardingSnapshot } from "../../native/records";

export function isOnboarded(snapshot: OnboardingSnapshot): boolean {
  return snapshot.ageBand !== null && !snapshot.profile.needsProfileSetup;
}

export type OnboardingStep = "birthday" | "profile";

/** The birthday comes first; the profile once an age band is known. */
export function onboardingStep(snapshot: OnboardingSnapshot): OnboardingStep {
  return snapshot.ageBand === null ? "birthday" : "profile";
}

export const RETRY_FIRST_MS = 5_000;
export const RETRY_LONGEST_MS = 120_000;

/** The wait before the background read number `retry` (from 0): doubling from 5 s, at most 120 s. */
export function retryDelay(retry: number): number {
  return Math.min(RETRY_FIRST_MS * 2 ** retry, RETRY_LONGEST_MS);
}

export interface GateInputs {
  /** Connected, signed in, and the player not yet found onboarded. */
  readonly checking: boolean;
  readonly snapshot: OnboardingSnapshot | null;
  readonly readFailed: boolean;
}

export type GateView = "pages" | "pages_with_check_notice" | "onboarding";

/** A failing read never blocks the pages: they show with a notice while the gate keeps trying. */
export function gateView({ checking, snapshot, readFailed }: GateInputs): GateView {
  if (!checking) return "pages";
  if (snapshot === null) return readFailed ? "pages_with_check_notice" : "onboarding";
  return isOnboarded(snapshot) ? "pages" : "onboarding";
}
