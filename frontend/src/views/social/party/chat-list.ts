// The party chat's list: merged by id, expired messages dropped, sorted by sequence, the last 500.

import type { ChannelMessage } from "../../../native/social-records";

export const CHAT_KEPT = 500;

export function mergeChat(
  held: readonly ChannelMessage[],
  more: readonly ChannelMessage[],
  now: number,
): ChannelMessage[] {
  const byId = new Map<string, ChannelMessage>();
  for (const message of [...held, ...more]) byId.set(message.id, message);
  return [...byId.values()]
    .filter((message) => !message.expiresAt || Date.parse(message.expiresAt) > now)
    .sort((a, b) => a.sequence - b.sequence)
    .slice(-CHAT_KEPT);
}

export function highWater(list: readonly ChannelMessage[]): number {
  return list.at(-1)?.sequence ?? 0;
}
