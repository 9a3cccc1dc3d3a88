// Notices that other views raise and the notices area draws: the invited players (for 4 s after the
// party invite dialog succeeds) and the sparks-added confirmation of a pack payment.

import { createStore, type Store } from "../state/store";

export const INVITED_NOTICE_MS = 4_000;

export interface SparksAdded {
  /** The account revision and player id joined by ":"; empty while not connected and signed in. */
  owner: string;
  amount: number;
}

/** "Ada"; "Ada and Bo"; "Ada, Bo and Cy". */
export function joinNames(names: readonly string[]): string {
  if (names.length <= 1) return names[0] ?? "";
  return `${names.slice(0, -1).join(", ")} and ${names.at(-1)}`;
}

export interface PageNotices {
  readonly invited: Store<string | null>;
  readonly sparksAdded: Store<SparksAdded | null>;
  /** The party invite dialog reports success with the invited players' display names. */
  showInvited(names: readonly string[]): void;
  showSparksAdded(notice: SparksAdded): void;
  dropSparksAdded(): void;
}

export function createPageNotices(): PageNotices {
  const invited = createStore<string | null>(null);
  const sparksAdded = createStore<SparksAdded | null>(null);
  let invitedTimer: ReturnType<typeof setTimeout> | null = null;
  return {
    invited,
    sparksAdded,
    showInvited(names) {
      if (names.length === 0) return;
      if (invitedTimer !== null) clearTimeout(invitedTimer);
      invited.set(`Invited ${joinNames(names)}`);
      invitedTimer = setTimeout(() => {
        invitedTimer = null;
        invited.set(null);
      }, INVITED_NOTICE_MS);
    },
    showSparksAdded: (notice) => sparksAdded.set(notice),
    dropSparksAdded: () => sparksAdded.set(null),
  };
}

const grouping = new Intl.NumberFormat(undefined, { maximumFractionDigits: 0 });

export function sparksAddedText(amount: number): string {
  return `${grouping.format(amount)} Sparks added. Your purchase is complete.`;
}

/** The notice's owner for a snapshot: empty unless connected and signed in. */
export function noticeOwner(connected: boolean, revision: number, player: string | null): string {
  return connected && player !== null ? `${revision}:${player}` : "";
}
