// The rival comparison's texts: ranking places and labels, playtime, last played and stamp counts.

import type { RankingPlace } from "../../../native/social-records";

const WHOLE = new Intl.NumberFormat("en-US", { maximumFractionDigits: 0 });

export function placeText(place: RankingPlace | null | undefined): string {
  if (!place) return "Not ranked";
  return `#${WHOLE.format(place.position)} of ${WHOLE.format(place.players)} · ${WHOLE.format(place.rating)}`;
}

export function rankingLabel(rankingId: string): string {
  const words = rankingId.replace(/[_.:-]+/g, " ").trim();
  return words === "" ? "Ranking" : words[0]!.toUpperCase() + words.slice(1);
}

export function playtimeText(seconds: number): string {
  if (!Number.isFinite(seconds) || seconds <= 0) return "";
  if (seconds < 60) return "Under a minute played";
  const minutes = Math.floor(seconds / 60);
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  if (hours === 0) return `${minutes} m played`;
  return rest === 0 ? `${hours} h played` : `${hours} h ${rest} m played`;
}

const WEEKDAY = new Intl.DateTimeFormat("en-US", { weekday: "long" });
const MONTH_DAY = new Intl.DateTimeFormat("en-US", { month: "short", day: "numeric" });
const MONTH_DAY_YEAR = new Intl.DateTimeFormat("en-US", { month: "short", day: "numeric", year: "numeric" });

export function lastPlayedText(iso: string | null | undefined, now: Date = new Date()): string {
  if (!iso) return "";
  const played = new Date(iso);
  if (Number.isNaN(played.getTime())) return "";
  const day = (date: Date) => new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
  const days = Math.round((day(now) - day(played)) / 86_400_000);
  if (days <= 0) return "Last played today";
  if (days === 1) return "Last played yesterday";
  if (days < 7) return `Last played ${WEEKDAY.format(played)}`;
  const format = played.getFullYear() === now.getFullYear() ? MONTH_DAY : MONTH_DAY_YEAR;
  return `Last played ${format.format(played)}`;
}

export function stampsText(count: number): string {
  return count === 1 ? "1 public stamp" : `${WHOLE.format(count)} public stamps`;
}
