// The page snapshot every view draws from, and the predicates views and the shell share.

import type { Account, GameCheckoutSnapshot, LibrarySnapshot, SocialSnapshot, WebGame } from "../native/records";
import type { DownloadEntry, GameEntry, PrivateVersionEntry } from "./library-lists";

export type ConnectionState = "connecting" | "connected" | "disconnected" | (string & {});

export interface PageSnapshot {
  readonly connection: ConnectionState;
  readonly account: Account;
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
  games: [],
  downloads: [],
  privateVersions: [],
  webGames: [],
});

/** The player id when the account is signed in as exactly that player, else null. */
export function signedInMatch(snapshot: PageSnapshot, player: string | null | undefined): string | null {
  const { account } = snapshot;
  return account.status === "signed_in" && player && account.player?.userId === player ? player : null;
}

export function signedInPlayer(snapshot: PageSnapshot): string | null {
  return snapshot.account.status === "signed_in" ? (snapshot.account.player?.userId ?? null) : null;
}

export function isConnecting(snapshot: PageSnapshot): boolean {
  const { account } = snapshot;
  return snapshot.connection === "connecting" || (account.status === "restoring" && account.problem === null);
}

export function usableSocial(snapshot: PageSnapshot): SocialSnapshot | null {
  const { social } = snapshot;
  const player = signedInPlayer(snapshot);
  if (!social || snapshot.connection !== "connected" || player === null) return null;
  return social.playerId === player ? social : null;
}

export interface SocialCounts {
  friends: number;
  party: number;
  messages: number;
  inbox: number;
}

export function socialCounts(snapshot: PageSnapshot): SocialCounts | null {
  const { social } = snapshot;
  const player = signedInPlayer(snapshot);
  if (!social || social.availability === "signed_out" || player === null || social.playerId !== player) return null;
  return {
    friends: social.incomingRequests?.length ?? 0,
    party: social.incomingInvitations?.length ?? 0,
    messages: social.messagesUnread ?? 0,
    inbox: social.inboxUnread ?? 0,
  };
}
