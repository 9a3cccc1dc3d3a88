// The weekly game jams: a fixed table compiled into the page. A jam's state follows from the clock
// alone; every text that depends on time takes the time (and the locale and time zone) it is for.

export interface Jam {
  readonly slug: string;
  readonly title: string;
  readonly theme: string;
  readonly startsAt: string;
  readonly closesAt: string;
  readonly prize: string;
  readonly cardUrl: string;
  readonly artUrl: string;
  readonly basics?: readonly string[];
}

export const DEFAULT_BASICS: readonly string[] = [
  "One submission per person.",
  "Make something new for this jam. Reusing your own code and assets is allowed!",
  "Credit any assets, music or code you didn’t make.",
  "No hateful, harassing, NSFW or stolen work.",
  "Be kind in the comments. Give constructive feedback, and play others’ games!",
];

export const JAM_FORMAT_TEXT =
  "A weekly game jam: build a game in a week, upload it, and players play it on Orlume Games.";

const PRIZE_250 = "The winner gets $250 in Orlume Engine credits.";
const PRIZE_100 = "The winner gets $100 in Orlume Engine credits.";

function jam(
  slug: string,
  theme: string,
  startsAt: string,
  closesAt: string,
  prize: string,
  basics?: readonly string[],
): Jam {
  return {
    slug,
    title: `Orlume Games Jam: ${theme}`,
    theme,
    startsAt,
    closesAt,
    prize,
    cardUrl: `/og/jam-${slug}.jpg`,
    artUrl: `/jams/${slug}-cover.jpg`,
    ...(basics ? { basics } : {}),
  };
}

const PARTY_BASICS = DEFAULT_BASICS.map((rule, index) =>
  index === 1
    ? "Start from our party game template and make it your own. Everything you add or change must be made during the jam."
    : rule,
);

export const JAMS: readonly Jam[] = [
  jam("party-tricks", "Party Tricks", "2026-10-26T17:00:00Z", "2026-11-01T20:00:00Z", PRIZE_250, PARTY_BASICS),
  jam("out-of-control", "Out of Control", "2026-10-19T17:00:00Z", "2026-10-25T19:00:00Z", PRIZE_250),
  jam("light", "Light", "2026-10-12T17:00:00Z", "2026-10-18T19:00:00Z", PRIZE_100),
  jam("new-beginnings", "New Beginnings", "2026-10-04T21:00:00Z", "2026-10-11T21:00:00Z", PRIZE_100),
];

export type JamState = "upcoming" | "open" | "judging";

export function jamState(jam: Jam, now: number): JamState {
  if (now < Date.parse(jam.startsAt)) return "upcoming";
  return now < Date.parse(jam.closesAt) ? "open" : "judging";
}

export const PILLS: Readonly<Record<JamState, { text: string; live: boolean }>> = {
  upcoming: { text: "Starting soon", live: false },
  open: { text: "Join the live jam", live: true },
  judging: { text: "Jam completed", live: false },
};

const STATE_ORDER: readonly JamState[] = ["open", "upcoming", "judging"];

/** Open jams, then upcoming, then judging, each group in table order. */
export function orderedJams(jams: readonly Jam[], now: number): Jam[] {
  return STATE_ORDER.flatMap((state) => jams.filter((candidate) => jamState(candidate, now) === state));
}

/** The jam the home page's band shows: the first open one in jam order. */
export function openJam(jams: readonly Jam[], now: number): Jam | null {
  return orderedJams(jams, now).find((candidate) => jamState(candidate, now) === "open") ?? null;
}

export function findJam(slug: string | null): Jam | null {
  return JAMS.find((candidate) => candidate.slug === slug) ?? null;
}

const roundHalfUp = (value: number) => Math.floor(value + 0.5);

export function durationText(ms: number): string {
  const hours = Math.max(0, ms) / 3_600_000;
  if (hours >= 36) return `${roundHalfUp(hours / 24)} days`;
  if (hours >= 1.5) return `${roundHalfUp(hours)} hours`;
  if (hours >= 1) return "1 hour";
  return "under an hour";
}

export function countdownText(jam: Jam, now: number): string | null {
  switch (jamState(jam, now)) {
    case "open":
      return `Ends in ${durationText(Date.parse(jam.closesAt) - now)}`;
    case "upcoming":
      return `Starts in ${durationText(Date.parse(jam.startsAt) - now)}`;
    case "judging":
      return null;
  }
}

export interface Zone {
  readonly locale?: string;
  readonly timeZone?: string;
}

const plainSpaces = (text: string) => text.replace(/\s/g, " ");

function yearIn(instant: number, timeZone: string | undefined): string {
  return new Intl.DateTimeFormat("en-US", { year: "numeric", timeZone }).format(instant);
}

export function dateRangeText(jam: Jam, now: number, zone: Zone = {}): string {
  const start = Date.parse(jam.startsAt);
  const close = Date.parse(jam.closesAt);
  const withYear = yearIn(close, zone.timeZone) !== yearIn(now, zone.timeZone);
  const format = new Intl.DateTimeFormat(zone.locale, {
    month: "short",
    day: "numeric",
    ...(withYear ? { year: "numeric" } : {}),
    timeZone: zone.timeZone,
  });
  return plainSpaces(format.formatRange(start, close));
}

export function cardText(jam: Jam, now: number, zone: Zone = {}): string {
  const countdown = countdownText(jam, now);
  return `${dateRangeText(jam, now, zone)}${countdown ? ` · ${countdown}` : ""}`;
}

/** "Sunday 1 pm PT (Sunday 9:00 PM your time)". */
export function pacificText(instant: string, zone: Zone = {}): string {
  const at = Date.parse(instant);
  const parts = new Intl.DateTimeFormat("en-US", {
    weekday: "long",
    hour: "numeric",
    minute: "2-digit",
    timeZone: "America/Los_Angeles",
  }).formatToParts(at);
  const part = (type: Intl.DateTimeFormatPartTypes) => parts.find((candidate) => candidate.type === type)?.value ?? "";
  const minutes = part("minute") === "00" ? "" : `:${part("minute")}`;
  const local = new Intl.DateTimeFormat(zone.locale, {
    weekday: "long",
    hour: "numeric",
    minute: "2-digit",
    timeZone: zone.timeZone,
  }).format(at);
  return `${part("weekday")} ${part("hour")}${minutes} ${part("dayPeriod").toLowerCase()} PT (${plainSpaces(local)} your time)`;
}

export function statusLine(jam: Jam, now: number, zone: Zone = {}): string {
  switch (jamState(jam, now)) {
    case "open":
      return `Entries close ${pacificText(jam.closesAt, zone)}`;
    case "upcoming":
      return `Starts ${pacificText(jam.startsAt, zone)}`;
    case "judging":
      return `Ended ${pacificText(jam.closesAt, zone)}. Judging now.`;
  }
}

export function bandText(jam: Jam, zone: Zone = {}): string {
  return `Theme: ${jam.theme}. Play the entries, or build a game and enter it before ${pacificText(jam.closesAt, zone)}.`;
}
