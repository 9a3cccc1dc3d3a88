// The game page's text rules: comment lengths in characters, counts, update excerpts and kinds.

export const COMMENT_LIMIT = 500;
export const COMMENT_TYPING_LIMIT = 1000;
export const MAX_REPLY_DEPTH = 6;

/** Characters as the player sees them counted: code points, so an emoji is one. */
export function characterCount(text: string): number {
  return [...text].length;
}

export function canPost(text: string): boolean {
  const trimmed = text.trim();
  return trimmed.length > 0 && characterCount(trimmed) <= COMMENT_LIMIT;
}

const grouped = new Intl.NumberFormat("en-US");
const compact = new Intl.NumberFormat("en-US", { notation: "compact", maximumFractionDigits: 1 });

export const groupedCount = (count: number) => grouped.format(count);
export const compactCount = (count: number) => compact.format(count);

export function plural(count: number, one: string, many: string): string {
  return `${grouped.format(count)} ${count === 1 ? one : many}`;
}

export function scoreText(score: number): string {
  return `${score > 0 ? "+" : ""}${groupedCount(score)} ${Math.abs(score) === 1 ? "point" : "points"}`;
}

export function updateKindLabel(reason: string): string {
  if (reason === "rollback") return "Rollback";
  return reason === "recovery" ? "Fix" : "Update";
}

const EXCERPT_LIMIT = 160;

/** The markdown as a short line: no images, links as their text, no markup characters, one space. */
export function updateExcerpt(markdown: string | null): string {
  const plain = (markdown ?? "")
    .replace(/!\[[^\]]*\]\([^)]*\)/g, "")
    .replace(/\[([^\]]*)\]\([^)]*\)/g, "$1")
    .replace(/[#>*_`~]/g, "")
    .replace(/\s+/g, " ")
    .trim();
  return plain.length > EXCERPT_LIMIT ? `${plain.slice(0, EXCERPT_LIMIT - 1)}…` : plain;
}

const REPORTABLE_ID = /^[A-Za-z0-9_-]{1,160}$/;

export const isReportableComment = (id: string) => REPORTABLE_ID.test(id);

/** "Comment by Ada: “…”", the body cut to its first 120 characters. */
export function commentExcerpt(author: string, body: string): string {
  const characters = [...body];
  const cut = characters.length > 120 ? `${characters.slice(0, 120).join("")}…` : body;
  return `Comment by ${author}: “${cut}”`;
}

const LANGUAGE_NAMES =
  typeof Intl.DisplayNames === "function"
    ? new Intl.DisplayNames(["en"], { type: "language", fallback: "none" })
    : null;

/** The English name of a language code, or the code itself when it has none. */
export function languageName(code: string): string {
  try {
    return LANGUAGE_NAMES?.of(code) ?? code;
  } catch {
    return code;
  }
}
