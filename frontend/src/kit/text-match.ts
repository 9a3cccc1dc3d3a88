// How the palette and the assistant's quick search match what the player types against a text: the
// whole query inside the text first (best at the start, then at a word start), else its letters in
// order, each continuing the previous match or opening a later word. Accents and case never matter.

export interface Match {
  readonly score: number;
  /** Positions (in characters of the text) of the matched characters, for highlighting. */
  readonly positions: readonly number[];
}

// A word starts at the beginning, after white space, or after one of these.
const WORD_BREAKS = new Set(["-", "_", ":", ".", "/", "&"]);

/** One character per character of `text`: lower-cased, decomposed and cut to its first part. */
function folded(text: string): string[] {
  return Array.from(text, (char) => Array.from(char.toLowerCase().normalize("NFD"))[0] ?? char);
}

/** The query as it is matched: folded, white space runs made one space, the ends trimmed. */
export function normaliseQuery(query: string): string {
  return folded(query).join("").replace(/\s+/g, " ").trim();
}

function startsWord(chars: readonly string[], at: number): boolean {
  const before = chars[at - 1];
  return before === undefined || WORD_BREAKS.has(before) || /\s/.test(before);
}

function range(from: number, count: number): number[] {
  return Array.from({ length: count }, (_, offset) => from + offset);
}

function occurrence(chars: readonly string[], query: readonly string[]): number {
  for (let at = 0; at + query.length <= chars.length; at += 1) {
    if (query.every((char, offset) => chars[at + offset] === char)) return at;
  }
  return -1;
}

function whole(chars: readonly string[], query: readonly string[]): Match | null {
  const position = occurrence(chars, query);
  if (position < 0) return null;
  const base = position === 0 ? 1000 : startsWord(chars, position) ? 800 : 600;
  return { score: base - position - chars.length / 100, positions: range(position, query.length) };
}

function letters(chars: readonly string[], query: readonly string[]): Match | null {
  const positions: number[] = [];
  let sum = 0;
  for (const wanted of query) {
    if (wanted === " ") continue;
    const previous = positions.length ? (positions[positions.length - 1] as number) : null;
    if (previous !== null && chars[previous + 1] === wanted) {
      positions.push(previous + 1);
      sum += 12;
      continue;
    }
    let at = previous === null ? 0 : previous + 1;
    while (at < chars.length && !(chars[at] === wanted && startsWord(chars, at))) at += 1;
    if (at >= chars.length) return null;
    positions.push(at);
    sum += 10;
  }
  return { score: sum - (positions[0] ?? 0) - chars.length / 100, positions };
}

/** The match of `query` in `text`, or null; an empty query matches with score 0. */
export function matchText(text: string, query: string): Match | null {
  const wanted = Array.from(normaliseQuery(query));
  if (wanted.length === 0) return { score: 0, positions: [] };
  const chars = folded(text);
  return whole(chars, wanted) ?? letters(chars, wanted);
}

export interface Ranked<T> {
  readonly entry: T;
  readonly score: number;
  /** Highlighted positions of the primary text; empty for a secondary match. */
  readonly positions: readonly number[];
}

const SECONDARY_FLOOR = 800;
const SECONDARY_WEIGHT = 0.4;

/**
 * The entries that match, best first (equal scores keep list order): by the primary text, else by
 * the secondary text when that match is strong, at a fraction of its score.
 */
export function rank<T>(
  entries: readonly T[],
  query: string,
  primary: (entry: T) => string,
  secondary?: (entry: T) => string,
): Ranked<T>[] {
  const ranked: Ranked<T>[] = [];
  for (const entry of entries) {
    const first = matchText(primary(entry), query);
    if (first) {
      ranked.push({ entry, score: first.score, positions: first.positions });
      continue;
    }
    const second = secondary ? matchText(secondary(entry), query) : null;
    if (second && second.score >= SECONDARY_FLOOR)
      ranked.push({ entry, score: second.score * SECONDARY_WEIGHT, positions: [] });
  }
  // Array.prototype.sort is stable, so equal scores keep list order.
  return ranked.sort((a, b) => b.score - a.score);
}
