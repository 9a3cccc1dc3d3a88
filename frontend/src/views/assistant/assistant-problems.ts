// What a failed assistant call means to the panel: the problem codes it keeps, the fallback shown
// instead of an answer, whether it may be tried again, and the fallback texts.

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const isString = (value: unknown): value is string => typeof value === "string";

const REASONS = ["provider", "daily_cap", "environment_budget"] as const;

/** The failure reason the panel tells apart, or null. */
export const keptReason = (value: unknown): string | null =>
  isString(value) && (REASONS as readonly string[]).includes(value) ? value : null;

export interface AssistantError {
  code: string;
  reason: string | null;
  /** False for a failure that is no assistant code at all (a cut-off stream). */
  assistant: boolean;
}

const KEPT_CODES = [
  "consent_required",
  "age_restricted",
  "social_restricted",
  "not_found",
  "rate_limited",
  "invalid_request",
];

/** The assistant error of a failed call: `failure` is a bare problem code or an error holding one as `code`. */
export function mapProblem(failure: unknown): AssistantError {
  const code = isObject(failure) ? failure.code : failure;
  if (code === "daily_cap" || code === "environment_budget")
    return { code: "assistant_unavailable", reason: code, assistant: true };
  if (code === "assistant_unavailable") return { code, reason: "provider", assistant: true };
  if (code === "sign_in_required") return { code: "not_signed_in", reason: null, assistant: true };
  if (isString(code) && KEPT_CODES.includes(code)) return { code, reason: null, assistant: true };
  return { code: "unavailable", reason: null, assistant: true };
}

export type Fallback = "" | "signed_out" | "resting" | "daily_limit" | "social_restricted";

export function fallbackOf(error: AssistantError): Fallback {
  if (error.code === "assistant_unavailable" && error.reason === "daily_cap") return "daily_limit";
  if (error.code === "social_restricted") return "social_restricted";
  if (error.code === "not_signed_in") return "signed_out";
  return "resting";
}

export const isTransient = (error: AssistantError) => !error.assistant || error.code === "unavailable";

export function retryableFallback(error: AssistantError): boolean {
  return (
    isTransient(error) ||
    error.code === "consent_required" ||
    (error.code === "assistant_unavailable" && (error.reason === null || error.reason === "provider"))
  );
}

export const FALLBACK_TEXTS: Record<Exclude<Fallback, "">, string> = {
  resting: "AI is resting; here’s what search found.",
  daily_limit: "You’ve reached today’s Ask Orlume limit. Here’s what search found.",
  social_restricted: "This account can’t use Ask Orlume right now. Here’s what search found.",
  signed_out: "Sign in to chat with Ask Orlume. Here’s what search found.",
};
