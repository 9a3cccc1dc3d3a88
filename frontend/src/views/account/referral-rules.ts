// The referral block's arithmetic and texts: the progress segments and the counted nouns.

import type { ReferralSnapshot } from "../../native/account-records";

/** The count in this computer's digits, a space and the singular for 1 or the plural otherwise. */
export function countedNoun(count: number, singular: string, plural: string): string {
  return `${count.toLocaleString()} ${count === 1 ? singular : plural}`;
}

export interface Progress {
  readonly joined: number;
  readonly segments: number;
  readonly filled: number;
}

export function referralProgress(state: Pick<ReferralSnapshot, "referredCount" | "goal" | "stamp">): Progress {
  const joined = Math.min(state.referredCount, state.goal);
  const segments = Math.max(1, Math.min(state.goal, 20));
  const filled =
    state.stamp.state !== "locked"
      ? segments
      : state.goal === 0
        ? segments
        : Math.floor((joined / state.goal) * segments);
  return { joined, segments, filled };
}

export function progressText(state: Pick<ReferralSnapshot, "referredCount" | "goal">): string {
  const joined = Math.min(state.referredCount, state.goal);
  return `${joined.toLocaleString()} of ${countedNoun(state.goal, "friend", "friends")} joined`;
}

export function allowanceText(remaining: number): string {
  return remaining === 0
    ? "No invitations left today. You can send more tomorrow."
    : `${countedNoun(remaining, "invitation", "invitations")} left today.`;
}

const INVITE_FAILURES: Record<string, string> = {
  invalid_email: "Enter a valid email address.",
  invitation_limit: "You’ve sent all of today’s invitations. You can send more tomorrow.",
  rate_limited: "Too many requests. Wait a moment, then try again.",
  sign_in_required: "Your session has ended. Sign in again to invite friends.",
};

export function inviteFailureText(code: string): string {
  return INVITE_FAILURES[code] ?? "Your invitation didn’t send. Check your connection and try again.";
}

export function invitedText(state: ReferralSnapshot, typed: string): string {
  const address = state.invitation?.email ?? typed;
  return state.invitation?.alreadyInvited
    ? `You’ve already invited ${address}. We didn’t send another email.`
    : `Invitation sent to ${address}.`;
}
