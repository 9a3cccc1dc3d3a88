// The social views' shared texts: problem codes, initials, presence, handles, relative times, names.

import type { Friend, InvitedGame, Presence, SocialPlayer } from "../../../native/social-records";

const PROBLEM_TEXTS: Readonly<Record<string, string>> = {
  sign_in_required: "Sign in to Orlume to see your friends.",
  age_restricted: "Friends aren’t available for this account.",
  social_restricted: "Your social features are restricted.",
  not_found: "No player found.",
  forbidden: "Your account can’t do that right now.",
  gone: "This invite has expired or was withdrawn.",
  conflict: "This changed while you were looking. It’s been refreshed.",
  idempotency_conflict: "This changed while you were looking. It’s been refreshed.",
  already_in_party: "You’re already in a party. Leave it to join another.",
  party_full: "This party is full.",
  party_locked: "The party is matchmaking right now. Try again when it’s done.",
  not_party_leader: "Only the party leader can do that.",
  game_not_found: "That game can’t be played with your party right now.",
  text_not_allowed: "That message can’t be sent. It’s back in the message box so you can change it.",
  rejected: "Orlume couldn’t accept that.",
  rate_limited: "You’re doing that a lot. Wait a minute, then try again.",
  invalid_request: "Orlume couldn’t accept that request.",
  not_supported: "This isn’t available yet.",
  unavailable: "Friends couldn’t be reached. Try again in a moment.",
  invalid_response: "Orlume’s reply couldn’t be confirmed. Try again.",
  storage_unavailable: "Orlume couldn’t save this message on your computer. Try again.",
  outbox_full: "Wait for your other messages to send, then try again.",
};

export const SOMETHING_WENT_WRONG = "Something went wrong. Try again.";

export function socialProblemText(code: string | null | undefined): string {
  return (code != null && Object.hasOwn(PROBLEM_TEXTS, code) ? PROBLEM_TEXTS[code] : undefined) ?? SOMETHING_WENT_WRONG;
}

/** Up to two initials of the display name, else the handle's first character, else "?"; upper case. */
export function initials(player: Pick<SocialPlayer, "displayName" | "handle">): string {
  const words = player.displayName.trim().split(/\s+/).filter(Boolean);
  const fromName = words
    .slice(0, 2)
    .map((word) => String.fromCodePoint(word.codePointAt(0) ?? 0))
    .join("");
  const text = fromName || (player.handle ? String.fromCodePoint(player.handle.codePointAt(0) ?? 0) : "") || "?";
  return text.toUpperCase();
}

export function presenceText(presence: Presence | null | undefined): string | null {
  if (!presence) return null;
  if (presence.state === "playing") return presence.gameTitle ? `Playing ${presence.gameTitle}` : "Playing";
  return presence.state === "online" ? "Online" : "Offline";
}

export function friendPresenceText(friend: Friend | null | undefined): string | null {
  return presenceText(friend?.presence);
}

export function handleText(player: Pick<SocialPlayer, "handle"> | null | undefined): string | null {
  return player?.handle ? `@${player.handle}` : null;
}

/** The texts that are present, joined by " · ". */
export function joinDots(...parts: ReadonlyArray<string | null | undefined | false>): string {
  return parts.filter((part): part is string => typeof part === "string" && part !== "").join(" · ");
}

const SHORT_DATE = new Intl.DateTimeFormat(undefined, { month: "short", day: "numeric" });

export function relativeTime(iso: string | null | undefined, now: number = Date.now()): string {
  if (!iso) return "";
  const time = Date.parse(iso);
  const minutes = Math.round((now - time) / 60_000);
  if (Number.isNaN(minutes)) return "";
  if (minutes < 1) return "Now";
  if (minutes < 60) return `${minutes}m`;
  if (minutes < 1440) return `${Math.floor(minutes / 60)}h`;
  if (minutes < 2880) return "Yesterday";
  return SHORT_DATE.format(time);
}

/** The text of a party invitation or its inbox notice. */
export function inviteText(player: SocialPlayer | null | undefined, game: InvitedGame | null | undefined): string {
  const name = player?.displayName ?? "A player";
  return game?.title ? `${name} invited you to play ${game.title}` : `${name} invited you to their party`;
}

export const MESSAGE_LIMIT = 4000;

/** Code points, so an emoji counts once. */
export function codePoints(text: string): number {
  let count = 0;
  for (const _ of text) count += 1;
  return count;
}

/** The composer's remaining-characters line: shown under 200 left; negative reads as over the limit. */
export function remainingText(text: string): { text: string; over: boolean } | null {
  const remaining = MESSAGE_LIMIT - codePoints(text.trim());
  if (remaining >= 200) return null;
  return remaining < 0
    ? { text: `${-remaining} characters over the limit`, over: true }
    : { text: `${remaining} characters left`, over: false };
}

/** Whether a composer's trimmed text can be sent. */
export function sendable(text: string): boolean {
  const trimmed = text.trim();
  return trimmed !== "" && codePoints(trimmed) <= MESSAGE_LIMIT;
}
