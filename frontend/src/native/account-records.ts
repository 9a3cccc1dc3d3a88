// The account area's records as the page names them: settings replies, passport pages and the
// referral state, generated from the native descriptions.

import type { AuthSettingsReply } from "./generated-records";

export type {
  AuthPassportArtwork as StampArtwork,
  AuthPassportItem as PassportItem,
  AuthPassportPage as PassportPage,
  AuthReferralsAction as ReferralAction,
  AuthReferralsSnapshot as ReferralSnapshot,
  AuthReferralsStampState as StampState,
  AuthSettingsAction as SettingsAction,
  AuthSettingsReply as SettingsReply,
} from "./generated-records";

export type StoredPreferences = Extract<AuthSettingsReply, { kind: "preferences" }>;
export type IdeaEmailChoice = Extract<AuthSettingsReply, { kind: "idea_email" }>;
