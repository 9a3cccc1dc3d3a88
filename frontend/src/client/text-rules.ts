// Whether a native text may be shown to the player, and how diagnostic texts are redacted.

const FORBIDDEN_PARTS = ["\n", "\r", "`", "{", "}", "<", ">", "[", "]", "\\", "::", "http:", "https:", "@"];
const FORBIDDEN_WORDS = /\b(?:unknown variant|invalid type|missing field|expected|at line|panicked|undefined|null)\b/i;
const IDENTIFIER_FRAGMENT = /[0-9a-f]{8}-[0-9a-f]{4}/i;
const LONG_TOKEN = /[A-Za-z0-9_-]{24,}/;

function codePoints(text: string): number {
  let count = 0;
  for (const _ of text) count++;
  return count;
}

/** A text reads as a sentence when it looks written for a person, not a program. */
export function readsAsSentence(text: string): boolean {
  return (
    codePoints(text) <= 200 &&
    /\s/.test(text) &&
    /^[\p{Lu}0-9“‘]/u.test(text) &&
    !FORBIDDEN_PARTS.some((part) => text.includes(part)) &&
    !FORBIDDEN_WORDS.test(text) &&
    !IDENTIFIER_FRAGMENT.test(text) &&
    !LONG_TOKEN.test(text)
  );
}

export function asSentence(text: string): string {
  const trimmed = text.trim();
  return /[.!?…]$/.test(trimmed) ? trimmed : `${trimmed}.`;
}

const REDACTIONS: ReadonlyArray<[RegExp, string]> = [
  [/\s+/g, " "],
  [/(https?:\/\/[^\s?#]*)[?#]\S*/gi, "$1"],
  [/[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)+/g, "<email>"],
  [/\b(bearer|basic)\s+\S+/gi, "$1 <redacted>"],
  [/eyJ[A-Za-z0-9_-]*\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+/g, "<redacted>"],
  [/"[^"]*"/g, '"…"'],
  [/[A-Za-z0-9_+/=-]{32,}/g, "<redacted>"],
];

/** Takes secrets, addresses' queries and long tokens out of a diagnostic text; at most 300 characters. */
export function redactReason(text: string): string {
  let result = text;
  for (const [pattern, replacement] of REDACTIONS) result = result.replace(pattern, replacement);
  return [...result.trim()].slice(0, 300).join("");
}
