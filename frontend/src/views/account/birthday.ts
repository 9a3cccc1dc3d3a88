// The birthday form's rules: which fields are complete, whether the date exists and is not in the
// future, and the date text the daemon takes (four-digit year, two-digit month and day).

import { ONBOARDING_TEXTS } from "./texts";

export interface BirthdayFields {
  readonly day: string;
  readonly month: string;
  readonly year: string;
}

export const BIRTHDAY_DIGITS = { day: 2, month: 2, year: 4 } as const;

export type BirthdayCheck =
  | { readonly kind: "incomplete" }
  | { readonly kind: "error"; readonly error: string }
  | { readonly kind: "valid"; readonly date: string };

const pad = (value: number, width: number) => String(value).padStart(width, "0");

/** The local calendar date of `now` as year-month-day text. */
export function localDateText(now: Date): string {
  return `${pad(now.getFullYear(), 4)}-${pad(now.getMonth() + 1, 2)}-${pad(now.getDate(), 2)}`;
}

function daysInMonth(year: number, month: number): number {
  // Day 0 of the next month is the last day of this one; UTC keeps years below 100 as they are.
  const last = new Date(0);
  last.setUTCFullYear(year, month, 0);
  return last.getUTCDate();
}

function exists(year: number, month: number, day: number): boolean {
  return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

export function checkBirthday(fields: BirthdayFields, now: Date): BirthdayCheck {
  const { day, month, year } = fields;
  if (day === "" || month === "" || !/^\d{4}$/.test(year)) return { kind: "incomplete" };
  const [d, m, y] = [Number(day), Number(month), Number(year)];
  if (!exists(y, m, d)) return { kind: "error", error: ONBOARDING_TEXTS.invalidDate };
  const date = `${year}-${pad(m, 2)}-${pad(d, 2)}`;
  if (date > localDateText(now)) return { kind: "error", error: ONBOARDING_TEXTS.futureBirthday };
  return { kind: "valid", date };
}
