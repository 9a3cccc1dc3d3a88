// The native records the page reads, by the page's names for them: every one generated from the
// native descriptions (generated-records.ts), the domains' own names in their `*-records.ts`.

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

export type {
  AuthAccount as Account,
  AuthAuthSignUp as SignUpOutcome,
  AuthOnboardingAction as OnboardingAction,
  AuthOnboardingAgeBand as AgeBand,
  AuthOnboardingProblem as OnboardingProblem,
  AuthOnboardingProfile as OnboardingProfile,
  AuthOnboardingSnapshot as OnboardingSnapshot,
  AuthPlayer as Player,
  AuthProblem as SignInProblem,
  AuthSignInProvider as SignInProvider,
  AuthStatus as AccountStatus,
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

export type { SocialSnapshot } from "./social-records";

export type {
  /** One message of the status channel of `desktop_connect`, tagged by "state". */
  Connection,
  GameCheckoutSnapshot,
  /** An in-app navigation target, tagged by "kind". */
  LinkLink as Link,
  NativeUpdateAvailable as UpdateAvailable,
  /** The payment view session pushed with "desktop-checkout". */
  View as CheckoutView,
  /** A place outside the application `desktop_open_website` opens: a bare name, or one name with its members. */
  Destination as WebsiteDestination,
  WebGameLifetimeGame as WebGame,
  WebGameLifetimeSnapshot as WebGames,
} from "./generated-records";
