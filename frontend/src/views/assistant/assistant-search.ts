// The quick search shown beside (or instead of) the assistant's answer: the question's words scored
// against the catalogue's games on this page, without the daemon.

import type { Game } from "../../native/store-records";
import { matchText } from "../../kit/text-match";

const QUICK_STOP_WORDS = new Set([
  "the",
  "and",
  "for",
  "with",
  "game",
  "games",
  "about",
  "want",
  "play",
  "like",
  "some",
  "any",
  "that",
  "this",
  "find",
  "show",
  "me",
]);

export function quickWords(text: string): string[] {
  return text
    .toLowerCase()
    .split(/[^\p{L}\p{N}]+/u)
    .filter((word) => word.length >= 3 && !QUICK_STOP_WORDS.has(word))
    .map((word) => [...word].slice(0, 5).join(""));
}

/** The best three games holding the question's words, best first. */
export function quickMatches(text: string, corpus: readonly Game[]): Game[] {
  const words = quickWords(text);
  if (!words.length) return [];
  const scored = corpus
    .map((game) => {
      const haystack = `${game.title} ${game.subtitle ?? ""} ${(game.tags ?? []).join(" ")}`.toLowerCase();
      const title = Math.max(0, matchText(game.title, text)?.score ?? 0);
      return { game, score: words.filter((word) => haystack.includes(word)).length * 1000 + title };
    })
    .filter((entry) => entry.score >= 1000);
  scored.sort((a, b) => b.score - a.score);
  return scored.slice(0, 3).map((entry) => entry.game);
}
