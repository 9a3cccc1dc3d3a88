// Texts for figures: the library's sizes, download speed and time left, percent, play time, last
// played and the time of day of the download hours (each null when there is nothing to say), and
// sparks amounts.

const UNITS = ["B", "KB", "MB", "GB", "TB"] as const;
const whole = new Intl.NumberFormat("en-US", { maximumFractionDigits: 0 });
const tenths = new Intl.NumberFormat("en-US", { maximumFractionDigits: 1 });

/** 1,024-based, the largest unit that keeps the value at least 1; decimals only from MB up. */
export function bytesText(bytes: number): string {
  if (!(bytes > 0)) return "0 B";
  let unit = 0;
  let value = bytes;
  while (value >= 1024 && unit < UNITS.length - 1) {
    value /= 1024;
    unit += 1;
  }
  return `${(unit < 2 ? whole : tenths).format(value)} ${UNITS[unit]}`;
}

const HUNDRED_HOURS = 360_000;

export function timeLeftText(seconds: number): string | null {
  if (!(seconds >= 0) || seconds >= HUNDRED_HOURS) return null;
  if (seconds < 60) return "Less than a minute left";
  const minutes = Math.ceil(seconds / 60);
  if (seconds < 3600) return `About ${minutes} min left`;
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return rest === 0 ? `About ${hours} h left` : `About ${hours} h ${rest} min left`;
}

export interface SpeedFigures {
  received: number;
  total: number;
  bytesPerSecond: number;
}

export const STALLED_TEXT = "Waiting for data…";

export function speedLine({ received, total, bytesPerSecond }: SpeedFigures, stalled: boolean): string | null {
  if (stalled) return STALLED_TEXT;
  if (!(bytesPerSecond > 0)) return null;
  const speed = `${bytesText(bytesPerSecond)}/s`;
  const left = total > 0 ? timeLeftText(Math.max(0, total - received) / bytesPerSecond) : null;
  return left ? `${speed} · ${left}` : speed;
}

export function percentOf(received: number, total: number): number {
  if (!(total > 0)) return 0;
  return Math.min(100, Math.max(0, Math.floor((received / total) * 100)));
}

export function updatingLabel(progress: number | undefined): string {
  return progress === undefined ? "Updating…" : `Updating… ${progress}%`;
}

export function playTimeText(seconds: number): string | null {
  if (!(seconds > 0)) return null;
  if (seconds < 60) return "Under a minute played";
  const hours = Math.floor(seconds / 3600);
  const minutes = Math.floor((seconds % 3600) / 60);
  if (hours > 0 && minutes > 0) return `${hours} h ${minutes} m played`;
  return hours > 0 ? `${hours} h played` : `${minutes} m played`;
}

const DAY_MS = 86_400_000;
const weekday = new Intl.DateTimeFormat("en-US", { weekday: "long" });
const monthDay = new Intl.DateTimeFormat("en-US", { month: "short", day: "numeric" });
const monthDayYear = new Intl.DateTimeFormat("en-US", { month: "short", day: "numeric", year: "numeric" });

function localMidnight(date: Date): number {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
}

/** By local calendar days between then and now; 0 (never played) and unreadable times give nothing. */
export function lastPlayedText(lastPlayed: number, now: number): string | null {
  if (!Number.isFinite(lastPlayed) || lastPlayed <= 0) return null;
  const then = new Date(lastPlayed);
  const today = new Date(now);
  if (Number.isNaN(then.getTime()) || Number.isNaN(today.getTime())) return null;
  // Rounded: a day with a daylight-saving change is not 24 hours long.
  const days = Math.round((localMidnight(today) - localMidnight(then)) / DAY_MS);
  if (days <= 0) return "Last played today";
  if (days === 1) return "Last played yesterday";
  if (days < 7) return `Last played ${weekday.format(then)}`;
  const sameYear = then.getFullYear() === today.getFullYear();
  return `Last played ${(sameYear ? monthDay : monthDayYear).format(then)}`;
}

export function playStatsText(playSeconds: number, lastPlayed: number, now: number): string | null {
  const parts = [playTimeText(playSeconds), lastPlayedText(lastPlayed, now)].filter((part) => part !== null);
  return parts.length > 0 ? parts.join(" · ") : null;
}

/** The "Updated" chip: a complete download whose update landed within the last day. */
export function recentlyUpdated(state: string, updatedAt: number | undefined, now: number): boolean {
  return state === "complete" && updatedAt !== undefined && now - updatedAt < DAY_MS;
}

const hourOnly = new Intl.DateTimeFormat("en-US", { hour: "numeric", timeZone: "UTC" });
const hourMinute = new Intl.DateTimeFormat("en-US", { hour: "numeric", minute: "2-digit", timeZone: "UTC" });

/** Minutes after midnight as a time of day, minutes shown only when not zero. */
export function timeOfDayText(minutes: number): string {
  const at = new Date(Date.UTC(2000, 0, 1, 0, minutes));
  return (minutes % 60 === 0 ? hourOnly : hourMinute).format(at);
}

const SPARKS = new Intl.NumberFormat("en-US");

/** "1,200 Sparks"; with `singular`, exactly 1 reads "1 Spark". */
export function sparksText(amount: number, singular = false): string {
  return `${SPARKS.format(amount)} ${singular && amount === 1 ? "Spark" : "Sparks"}`;
}
