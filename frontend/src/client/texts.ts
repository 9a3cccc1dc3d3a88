// The shared texts: problem codes, install-and-launch problems, the fixed texts of operations and the
// generic fallback.

export const GENERIC_TEXT = "Something went wrong. Please try again.";

/** The texts of operations that show one text whatever failed, and of refusals before invoking. */
export const OPERATION_TEXTS = {
  signIn: "Could not start sign-in. Please try again.",
  cancelSignIn: "Could not cancel sign-in. Please try again.",
  signOut: "Sign-out could not finish. Please try again.",
  signOutEverywhere: "Couldn’t sign out everywhere. Check your connection and try again.",
  catalog: "Could not load Orlume's games. Try again.",
  noLaunching: "Game launching is not available on this computer.",
  webGameFallback: "Could not open the game. Try again.",
} as const;

const PROBLEM_TEXTS: ReadonlyArray<[codes: string[], text: string]> = [
  [["sign_in_required", "not_signed_in"], "Sign in to your Orlume account to continue."],
  [["unavailable", "service_unavailable"], "Orlume Games couldn’t reach Orlume. Check your connection and try again."],
  [["offline"], "You’re offline. Check your connection and try again."],
  [["rate_limited"], "You’re going quickly. Try again in a bit."],
  [["not_found"], "This isn’t available anymore."],
  [["forbidden", "account_restricted"], "Your account can’t do this right now."],
  [["conflict", "version_conflict"], "This changed while you were here. Try again."],
  [["busy"], "Orlume Games is finishing something else. Try again in a moment."],
  [["cancelled"], "That was cancelled."],
  [["insufficient_sparks"], "You don’t have enough Sparks for this."],
  [["storage_unavailable"], "Orlume couldn’t save to this computer. Check your available storage and try again."],
  [["invalid_response"], "Orlume sent an answer this app couldn’t read. Try again in a moment."],
];

const problemTexts = new Map(PROBLEM_TEXTS.flatMap(([codes, text]) => codes.map((code) => [code, text] as const)));

/** The text of a known problem code, or nothing for a code without one. */
export function problemText(code: string): string | undefined {
  return problemTexts.get(code);
}

export const UNEXPECTED_CODES: ReadonlySet<string> = new Set([
  "invalid_args",
  "command_refused",
  "invalid_response",
  "internal",
  "internal_error",
]);

const PROBLEM_CODE = /^[a-z][a-z0-9_]{1,63}$/;

export function isProblemCode(value: unknown): value is string {
  return typeof value === "string" && PROBLEM_CODE.test(value);
}

const ACQUISITION_TEXTS: Readonly<Record<string, string>> = {
  launch_failed: "The game could not start or closed unexpectedly. Try Verify and repair.",
  sign_in_required: "Sign in to download this game.",
  unsupported_computer: "This computer is not supported yet.",
  intel_mac_unavailable: "This game isn’t available on Intel Macs yet.",
  release_unavailable:
    "This game isn’t playable yet: its creator hasn’t released a build for this computer. Retry once they have.",
  platform_unavailable: "There’s no download of this game for this computer.",
  desktop_access_review_pending: "This game is waiting for review.",
  app_update_required: "Update Orlume Games to play this game.",
  archive_rejected: "This game’s download can’t be installed safely. Let the developer know.",
  program_missing: "Orlume couldn’t find the program that starts this game on this computer.",
  choose_program: "This game has more than one program. Choose the one that starts it.",
  account_restricted: "This game is unavailable for your account. Check your account setup or contact Orlume support.",
  not_owned: "Buy this game to play it.",
  architecture_unavailable: "This game does not support this computer yet.",
  release_changed: "A new game version is available. Retry to download it.",
  delivery_unavailable: "The download is unavailable right now. Please retry.",
  invalid_release: "This game’s download could not be verified.",
  integrity_failed: "The downloaded files could not be verified. Please retry.",
  storage_unavailable: "Orlume could not save the game. Check your available storage and retry.",
  not_enough_space: "There isn’t enough space for this game. Free some space, then try again.",
  library_full:
    "Your library on this computer is too large to save this change. Remove collections you no longer use, then retry.",
  cancelled: "The download was paused.",
  busy: "Another download action is finishing. Please try again.",
};

export const ACQUISITION_FALLBACK = "The download could not complete. Please retry.";

/** The sentence for an install-and-launch problem code; any other text gets the fallback. */
export function acquisitionText(code: string): string {
  return Object.hasOwn(ACQUISITION_TEXTS, code) ? (ACQUISITION_TEXTS[code] as string) : ACQUISITION_FALLBACK;
}

export const SIGN_IN_CODES: ReadonlySet<string> = new Set([
  "unavailable",
  "invalid_response",
  "session_expired",
  "secure_storage",
  "keychain_locked",
  "cancelled",
  "timed_out",
  "identity_changed",
  "remote_sign_out",
  "remote_sign_out_everywhere",
  "account_closed",
  "account_deleted",
  "busy",
  "invalid_credentials",
  "email_not_confirmed",
  "weak_password",
  "invalid_email",
  "rate_limited",
  "email_taken",
  "email_sign_up_unavailable",
  "captcha_failed",
  "service_error",
  "app_update_required",
]);
