// The page snapshot every view draws from, and the predicates views and the shell share.

import type { Account, GameCheckoutSnapshot, LibrarySnapshot, SocialSnapshot, WebGame } from "../native/records";
import type { DownloadEntry, GameEntry, PrivateVersionEntry } from "./library-lists";

export type ConnectionState = "connecting" | "connected" | "disconnected" | (string & {});

export interface PageSnapshot {
  readonly connection: ConnectionState;
  readonly account: Account;
  /** The signed-in player's id while connected and signed in, else null; computed once per snapshot. */
  readonly player: string | null;
  readonly games: readonly GameEntry[];
  readonly downloads: readonly DownloadEntry[];
  readonly privateVersions: readonly PrivateVersionEntry[];
  readonly webGames: readonly WebGame[];
  readonly library?: LibrarySnapshot;
  readonly social?: SocialSnapshot;
  readonly gameCheckout?: GameCheckoutSnapshot;
}

export const SIGNED_OUT: Account = Object.freeze({ revision: 0, status: "signed_out", player: null, problem: null });

export const INITIAL_SNAPSHOT: PageSnapshot = Object.freeze({
  connection: "connecting",
  account: SIGNED_OUT,
  player: null,
  games: [],
  downloads: [],
  privateVersions: [],
  webGames: [],
});

/** The signed-in player of `account` on a connection in `state`. */
export function signedInPlayer(state: ConnectionState, account: Account): string | null {
  if (state !== "connected" || account.status !== "signed_in") return null;
  return account.player?.userId ?? null;
}

/** The player id when the snapshot's signed-in player is exactly that player, else null. */
export function signedInMatch(snapshot: PageSnapshot, player: string | null | undefined): string | null {
  return player && snapshot.player === player ? player : null;
}

export function isConnecting(snapshot: PageSnapshot): boolean {
  const { account } = snapshot;
  return snapshot.connection === "connecting" || (account.status === "restoring" && account.problem === null);
}

export function usableSocial(snapshot: PageSnapshot): SocialSnapshot | null {
  const { social, player } = snapshot;
  if (!social || player === null) return null;
  return social.playerId === player ? social : null;
}

export interface SocialCounts {
  friends: number;
  party: number;
  messages: number;
  inbox: number;
}

export function socialCounts(snapshot: PageSnapshot): SocialCounts | null {
  const { social, player } = snapshot;
  if (!social || social.availability === "signed_out" || player === null || social.playerId !== player) return null;
  return {
    friends: social.incomingRequests?.length ?? 0,
    party: social.incomingInvitations?.length ?? 0,
    messages: social.messagesUnread ?? 0,
    inbox: social.inboxUnread ?? 0,
  };
}
