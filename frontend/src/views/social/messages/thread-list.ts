// The loaded messages of one conversation: ascending by sequence, one entry per id.

import type { DirectMessage } from "../../../native/social-records";

const bySequence = (a: DirectMessage, b: DirectMessage) => a.sequence - b.sequence;

/** A thread page arrives newest first; the view shows it oldest first. */
export function fromPage(page: readonly DirectMessage[]): DirectMessage[] {
  return [...page].reverse();
}

/** Adds `more` to `loaded`, skipping ids already there, sorted by sequence. */
export function mergeAfter(loaded: readonly DirectMessage[], more: readonly DirectMessage[]): DirectMessage[] {
  const ids = new Set(loaded.map((message) => message.id));
  return [...loaded, ...more.filter((message) => !ids.has(message.id))].sort(bySequence);
}

/** An older page (newest first) goes before the loaded messages, without those already there. */
export function mergeOlder(loaded: readonly DirectMessage[], page: readonly DirectMessage[]): DirectMessage[] {
  const ids = new Set(loaded.map((message) => message.id));
  return [...fromPage(page).filter((message) => !ids.has(message.id)), ...loaded];
}

/** Replaces the message with the same id (or adds it), sorted by sequence. */
export function replaceById(loaded: readonly DirectMessage[], message: DirectMessage): DirectMessage[] {
  return [...loaded.filter((entry) => entry.id !== message.id), message].sort(bySequence);
}

export function highestSequence(loaded: readonly DirectMessage[]): number {
  return loaded.reduce((high, message) => Math.max(high, message.sequence), 0);
}
