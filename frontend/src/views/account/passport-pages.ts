// Reading the passport a page at a time, and finding one stamp in it.

import type { PassportItem, PassportPage } from "../../native/account-records";

export interface PassportReader {
  passport(player: string, cursor?: string | null): Promise<PassportPage>;
}

/** Looks through at most five pages of the player's passport for an item of this definition. */
export async function findPassportItem(
  client: PassportReader,
  player: string,
  definitionId: string,
): Promise<PassportItem | null> {
  let cursor: string | null = null;
  for (let page = 0; page < 5; page += 1) {
    const read = await client.passport(player, cursor);
    const found = read.items.find((item) => item.definitionId === definitionId);
    if (found) return found;
    if (read.nextCursor === null) return null;
    cursor = read.nextCursor;
  }
  return null;
}

/** The date in the system locale's medium style, or null when the text is no date. */
export function obtainedDate(text: string, locale?: string): string | null {
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? null : date.toLocaleDateString(locale, { dateStyle: "medium" });
}
