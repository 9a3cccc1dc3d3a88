// The text rules for what the assistant shows: control characters and links dropped, lengths cut by
// code point, and the idea title made from a question.

/** Control characters dropped (line breaks kept when asked, else spaces), trimmed, cut to `limit` code points. */
export function clean(text: string, limit: number, keepLines = false): string {
  const withoutControls = text.replace(/[\u0000-\u001f\u007f]/g, (c) =>
    keepLines && (c === "\n" || c === "\r") ? c : keepLines ? "" : " ",
  );
  return [...withoutControls.trim()].slice(0, limit).join("").trim();
}

export function cleanReply(text: string): string {
  const noLinks = text.replace(/(https?:\/\/|www\.)\S*/g, "");
  return clean(noLinks, 1200, true)
    .replace(/[ \t]{2,}/g, " ")
    .replace(/(\r?\n){3,}/g, "\n\n")
    .trim();
}

export function streamedText(text: string): string {
  return text.replace(/[\u0000-\u0009\u000b\u000c\u000e-\u001f\u007f]/g, "");
}

/** The idea title made from a question. */
export function ideaTitle(question: string): string {
  const text = question.replace(/\s+/g, " ").trim();
  const capital = text.charAt(0).toUpperCase() + text.slice(1);
  const cut = [...capital].length > 100 ? `${[...capital].slice(0, 99).join("")}…` : capital;
  return [...cut].length >= 4 ? cut : `A game: ${cut}`;
}
