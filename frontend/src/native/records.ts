// The native records the page reads, with the members it reads. Records that only pass through the
// client to a view are typed as JSON values until the view that reads them is written.

import type { LibrarySnapshot } from "./library-records";

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

export type {
  AuthAccount as Account,
  AuthAuthSignUp as SignUpOutcome,
  AuthOnboardingAgeBand as AgeBand,
  AuthOnboardingProfile as OnboardingProfile,
  AuthOnboardingSnapshot as OnboardingSnapshot,
  AuthPlayer as Player,
  AuthProblem as SignInProblem,
  AuthStatus as AccountStatus,
} from "./generated-records";
import type { AuthAccount as Account, PasswordReset } from "./generated-records";

export type SignInProvider = "apple" | "google";

export type {
  AuthOnboardingAction as OnboardingAction,
  AuthOnboardingProblem as OnboardingProblem,
  PasswordReset,
} from "./generated-records";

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
export type { View as CheckoutView } from "./generated-records";

export interface UpdateAvailable {
  [member: string]: Json;
}

/** An in-app navigation target, tagged by "kind"; its members are read by the navigation shell. */
export interface Link {
  kind: string;
  [member: string]: Json;
}
