// The link check: only links of a known kind, with exactly the members of that kind and values of the
// right form, reach the page. The accepted link is rebuilt from the accepted members alone. The kinds,
// pages and sections are the native link's (`Link`), held against it by `tsc`; the forms of the
// values are the page's own, stricter than the native reader.

import type { Link } from "../native/records";

type Kind = Link["kind"];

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
] as const satisfies readonly Extract<Link, { kind: "page" }>["page"][];

export const SETTINGS_SECTIONS = [
  "appearance",
  "downloads",
  "storage",
  "computer",
  "about",
] as const satisfies readonly NonNullable<Extract<Link, { kind: "settings" }>["section"]>[];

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
const RULES: Readonly<Record<Kind, ReadonlyArray<Readonly<Record<string, Check>>>>> = {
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

const isKind = (kind: unknown): kind is Kind => typeof kind === "string" && Object.hasOwn(RULES, kind);

export function acceptLink(value: unknown): Link | null {
  if (!isRecord(value) || !isKind(value.kind)) return null;
  const members = Object.keys(value).filter((key) => key !== "kind");
  for (const shape of RULES[value.kind]) {
    const wanted = Object.keys(shape);
    if (wanted.length !== members.length || !wanted.every((key) => Object.hasOwn(value, key))) continue;
    if (!wanted.every((key) => shape[key]?.(value[key]))) return null;
    // Each member passed its kind's check, so the rebuilt object is a link of that kind.
    return Object.fromEntries([["kind", value.kind], ...wanted.map((key) => [key, value[key]])]) as Link;
  }
  return null;
}
