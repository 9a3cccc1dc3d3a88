// The account area's records as the program passes them on: settings replies, passport pages and the
// referral state.

export type SettingsAction =
  | { kind: "preferences" }
  | { kind: "save_preferences"; language: string; contentRegion: string; expectedVersion: number }
  | { kind: "idea_email" }
  | { kind: "set_idea_email"; enabled: boolean; key: string };

export interface StoredPreferences {
  kind: "preferences";
  playerId: string;
  language: string;
  contentRegion: string;
  version: number;
}

export interface IdeaEmailChoice {
  kind: "idea_email";
  playerId: string;
  enabled: boolean;
}

export type SettingsReply = StoredPreferences | IdeaEmailChoice;

export interface StampArtwork {
  url: string;
  digest: string;
}

export interface PassportItem {
  ownedItemId: string;
  definitionId: string;
  name: string;
  obtainedAt: string;
  artwork: StampArtwork | null;
  removed: boolean;
}

export interface PassportPage {
  playerId: string;
  items: PassportItem[];
  nextCursor: string | null;
}

export type ReferralAction = { kind: "read" } | { kind: "invite"; email: string };

export type StampState = "locked" | "pending" | "earned";

export interface ReferralSnapshot {
  playerId: string;
  handle: string | null;
  inviteUrl: string | null;
  referredCount: number;
  goal: number;
  invitationsRemainingToday: number;
  referrerHandle: string | null;
  stamp: { state: StampState; itemId: string | null };
  invitation: { email: string; alreadyInvited: boolean } | null;
}
