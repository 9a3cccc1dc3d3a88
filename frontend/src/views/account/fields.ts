// Input rules the account forms share. Text limits count code points, not UTF-16 units.

import type { JSX } from "preact";

/** The text cut to at most `max` code points. */
export function limitCodePoints(text: string, max: number): string {
  const points = Array.from(text);
  return points.length > max ? points.slice(0, max).join("") : text;
}

/** Only the ASCII digits of `text`, at most `max` of them. */
export function digitsOnly(text: string, max: number): string {
  return text.replace(/[^0-9]/g, "").slice(0, max);
}

export const FIELD_LIMITS = { email: 254, password: 72, displayName: 64, handle: 24 } as const;

/** Applies `cut` to what the field holds, showing the cut text at once; returns it. */
export function cutInput(input: HTMLInputElement, cut: (text: string) => string): string {
  const text = cut(input.value);
  if (text !== input.value) input.value = text;
  return text;
}

/** An input handler's reading of its field, cut to `max` code points. */
export const keepWithin = (max: number) => (event: JSX.TargetedEvent<HTMLInputElement>) =>
  cutInput(event.currentTarget, (text) => limitCodePoints(text, max));
