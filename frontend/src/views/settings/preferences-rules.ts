// The preferences form's choices and texts, and the idea e-mail switch's request keys.

export const LANGUAGES: ReadonlyArray<readonly [string, string]> = [
  ["", "Computer default"],
  ["en", "English"],
  ["da", "Danish"],
  ["es", "Spanish"],
  ["ja", "Japanese"],
];

export const REGIONS: ReadonlyArray<readonly [string, string]> = [
  ["", "Automatic"],
  ["africa", "Africa"],
  ["americas", "Americas"],
  ["asia", "Asia"],
  ["europe", "Europe"],
  ["oceania", "Oceania"],
];

/** The language choices, with the account's own code at the end when it is none of them. */
export function languageChoices(current: string): ReadonlyArray<readonly [string, string]> {
  return LANGUAGES.some(([value]) => value === current) ? LANGUAGES : [...LANGUAGES, [current, current]];
}

export const SAVED = "Preferences saved.";
export const UNCONFIRMED = "We couldn’t confirm your change. We reloaded your preferences — try again.";
export const RELOAD_FAILED = "We couldn’t confirm your change. Reload your preferences before trying again.";

const PROBLEMS: Record<string, string> = {
  version_conflict: "Your preferences changed on another device. We reloaded them — review and save again.",
  invalid_request: "That choice isn’t supported. Pick another option and save again.",
};

export function preferencesProblemText(code: string): string {
  return PROBLEMS[code] ?? UNCONFIRMED;
}

/** What the form says once a failed save has been followed by a successful reload. */
export function afterReload(
  code: string,
  chosen: { language: string; contentRegion: string },
  reloaded: { language: string; contentRegion: string },
): string {
  const stored = reloaded.language === chosen.language && reloaded.contentRegion === chosen.contentRegion;
  return stored && code !== "version_conflict" ? SAVED : preferencesProblemText(code);
}

export interface KeyedChoice {
  readonly enabled: boolean;
  readonly key: string;
}

/** The key of a new choice: the unfinished attempt's when it was for the same value, else a fresh one. */
export function choiceKey(enabled: boolean, unfinished: KeyedChoice | null, fresh: () => string): KeyedChoice {
  return unfinished !== null && unfinished.enabled === enabled ? unfinished : { enabled, key: fresh() };
}

const IDEA_EMAIL_FAILURES: Record<string, string> = {
  rate_limited: "You’re going quickly. Try again in a bit.",
  sign_in_required: "Sign in with your Orlume account to continue.",
};

export function ideaEmailFailureText(code: string): string {
  return IDEA_EMAIL_FAILURES[code] ?? "Your email choice didn’t save. Try again.";
}
