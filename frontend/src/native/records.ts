// The native records the page reads, with the members it reads. Records that only pass through the
// client to a view are typed as JSON values until the view that reads them is written.

import type { LibrarySnapshot } from "./library-records";

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

export type AccountStatus =
  | "signed_out"
  | "restoring"
  | "signing_in"
  | "signed_in"
  | "signing_out"
  | "sign_out_failed"
  | "error"
  | "rate_limited";

export interface Player {
  userId: string;
  name: string;
  handle: string | null;
}

/** The sign-in and account problem codes: what the password commands fail with and the account carries. */
export type SignInProblem =
  | "unavailable"
  | "invalid_response"
  | "session_expired"
  | "secure_storage"
  | "keychain_locked"
  | "cancelled"
  | "timed_out"
  | "identity_changed"
  | "busy"
  | "remote_sign_out"
  | "remote_sign_out_everywhere"
  | "account_closed"
  | "account_deleted"
  | "invalid_credentials"
  | "email_not_confirmed"
  | "weak_password"
  | "invalid_email"
  | "rate_limited"
  | "email_taken"
  | "captcha_failed"
  | "email_sign_up_unavailable"
  | "service_error"
  | "app_update_required";

export interface Account {
  revision: number;
  status: AccountStatus;
  player: Player | null;
  problem: SignInProblem | null;
  deleteAfter?: string;
}

export type SignInProvider = "apple" | "google";

/** The reply of `desktop_sign_up`. */
export type SignUpOutcome = "confirm_email" | "signed_in";

export type AgeBand = "child" | "teen" | "adult";

export interface OnboardingProfile {
  handle: string | null;
  displayName: string;
  version: number;
  needsProfileSetup: boolean;
}

/** The reply of `desktop_onboarding`: one player's onboarding state. */
export interface OnboardingSnapshot {
  userId: string;
  profile: OnboardingProfile;
  ageBand: AgeBand | null;
}

/** The `action` of `desktop_onboarding`, tagged by "kind". */
export type OnboardingAction =
  | { kind: "read" }
  | { kind: "save_birthday"; birthday: string }
  | { kind: "setup_profile"; handle: string; displayName: string; expectedVersion: number }
  | { kind: "update_profile"; displayName: string; expectedVersion: number };

export type OnboardingProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "handle_taken"
  | "handle_locked"
  | "version_conflict"
  | "age_declaration_locked"
  | "forbidden"
  | "busy";

export type {
  AcquisitionProblem,
  AppliedUpdate,
  Crash,
  DesktopPreferences,
  DesktopPreferencesChanges,
  ItemStatus,
  LaunchState,
  LibraryAction,
  LibraryItem,
  LibraryPreferences,
  LibrarySnapshot,
  LibraryStorage,
  Management,
  SavedGames,
  Space,
  Target,
  UpdateMode,
  Waiting,
} from "./library-records";

import type { SocialSnapshot } from "./social-records";
export type { SocialSnapshot };

export interface GameCheckoutSnapshot {
  revision: number;
  prompt: Record<string, Json> | null;
}

export interface WebGame {
  gameId: string;
  windowId: string;
}

export interface WebGames {
  playerId: string | null;
  accountRevision: number;
  games: WebGame[];
}

export type PasswordReset = { kind: "emailed_link" } | { kind: "website"; url: string };

/** One message of the status channel of `desktop_connect`, tagged by "state". */
export type Connection =
  | { state: "connecting" }
  | { state: "connected"; account: Account; library: LibrarySnapshot; password_reset: PasswordReset }
  | { state: "account"; account: Account }
  | { state: "library"; library: LibrarySnapshot }
  | { state: "web_games"; web_games: WebGames }
  | { state: "social"; social: SocialSnapshot }
  | { state: "game_checkout"; checkout: GameCheckoutSnapshot }
  | { state: "disconnected" };

/** The payment view session pushed with "desktop-checkout". */
export interface CheckoutView {
  id: number;
  playerId: string;
  accountRevision: number;
  orderId: string;
  browserRequired: boolean;
}

export interface UpdateAvailable {
  [member: string]: Json;
}

/** An in-app navigation target, tagged by "kind"; its members are read by the navigation shell. */
export interface Link {
  kind: string;
  [member: string]: Json;
}
