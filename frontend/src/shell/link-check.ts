// The link check: only links of a known kind, with exactly the members of that kind and values of the
// right form, reach the page. The accepted link is rebuilt from the accepted members alone.

import type { Link } from "../native/records";

const ID_PATTERN = /^(?!\.+$)[A-Za-z0-9._~-]{1,128}$/;
const HANDLE_PATTERN = /^[a-z][a-z0-9_]{2,23}$/;
const MODDABLE_GAME = "quillmere";

export const LINK_PAGES = [
  "home",
  "games",
  "upcoming",
  "shop",
  "mods",
  "ideas",
  "library",
  "downloads",
  "account",
  "sparks",
  "passport",
  "friends",
  "party",
  "messages",
  "inbox",
] as const;

export const SETTINGS_SECTIONS = ["appearance", "downloads", "storage", "computer", "about"] as const;

type Check = (value: unknown) => boolean;

const textMatching =
  (pattern: RegExp): Check =>
  (value) =>
    typeof value === "string" && pattern.test(value);
const oneOf =
  (allowed: readonly string[]): Check =>
  (value) =>
    typeof value === "string" && allowed.includes(value);

/** For each kind, the accepted member sets (besides "kind"), each member with its check. */
const RULES: Readonly<Record<string, ReadonlyArray<Readonly<Record<string, Check>>>>> = {
  private_test: [{ requestId: (value) => typeof value === "number" && Number.isSafeInteger(value) && value > 0 }],
  mod: [{ slug: (value) => value === MODDABLE_GAME }],
  game: [{ game: textMatching(ID_PATTERN) }],
  invite: [{ invitationId: textMatching(ID_PATTERN) }],
  party: [{ partyId: textMatching(ID_PATTERN) }],
  conversation: [{ playerId: textMatching(ID_PATTERN) }],
  profile: [{ handle: textMatching(HANDLE_PATTERN) }],
  page: [{ page: oneOf(LINK_PAGES) }],
  settings: [{}, { section: oneOf(SETTINGS_SECTIONS) }],
};

function isRecord(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

export function acceptLink(value: unknown): Link | null {
  if (!isRecord(value) || typeof value.kind !== "string" || !Object.hasOwn(RULES, value.kind)) return null;
  const members = Object.keys(value).filter((key) => key !== "kind");
  for (const shape of RULES[value.kind] ?? []) {
    const wanted = Object.keys(shape);
    if (wanted.length !== members.length || !wanted.every((key) => Object.hasOwn(value, key))) continue;
    if (!wanted.every((key) => shape[key]?.(value[key]))) return null;
    const link: Link = { kind: value.kind };
    for (const key of wanted) link[key] = value[key] as Link[string];
    return link;
  }
  return null;
}
