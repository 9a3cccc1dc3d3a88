// The account area's native commands scripted for page tests, as the daemon answers them: the
// onboarding profile with its version, the settings (preferences with a version, the idea e-mail
// choice), the referral state with its daily allowance and the passport a page at a time. Tests
// change the world in the page as `window.__account`; its refusals are read at each call.

import type {
  AuthOnboardingAgeBand,
  AuthPassportItem,
  AuthReferralsInvitation,
  AuthReferralsSnapshot,
} from "../../src/native/generated-records";
import { Rejection, type Answer, type FakeNative } from "./fake-native";

export interface AccountWorld {
  profile: { displayName: string; handle: string | null; version: number };
  ageBand: AuthOnboardingAgeBand | null;
  preferences: { language: string; contentRegion: string; version: number };
  ideaEmail: boolean;
  referrals: Omit<AuthReferralsSnapshot, "playerId" | "invitation">;
  /** Every stamp; served `pageSize` to a page under the cursors "page-N". */
  stamps: AuthPassportItem[];
  pageSize: number;
  /** The next call of a command's action kind (or the command's name) fails with this code, once. */
  refuseOnce: Record<string, string>;
  /** The next call of an action kind is carried out, then answered with this code, once. */
  lostOnce?: Record<string, string>;
}

type Args = Record<string, unknown>;

function refused(world: AccountWorld, key: string): Rejection | null {
  const code = world.refuseOnce[key];
  if (code === undefined) return null;
  delete world.refuseOnce[key];
  return new Rejection(code);
}

function onboarding(world: AccountWorld, args: Args): Answer<"desktop_onboarding"> {
  const action = args.action as { kind: string; displayName?: string; expectedVersion?: number };
  const refusal = refused(world, action.kind);
  if (refusal) return refusal;
  if (action.kind === "update_profile") {
    if (action.expectedVersion !== world.profile.version) return new Rejection("version_conflict");
    world.profile = { ...world.profile, displayName: action.displayName ?? "", version: world.profile.version + 1 };
  }
  return {
    userId: String(args.playerId),
    profile: { ...world.profile, needsProfileSetup: false },
    ageBand: world.ageBand,
  };
}

function settings(world: AccountWorld, args: Args): Answer<"desktop_settings"> {
  const action = args.action as {
    kind: string;
    language?: string;
    contentRegion?: string;
    expectedVersion?: number;
    enabled?: boolean;
  };
  const refusal = refused(world, action.kind);
  if (action.kind === "save_preferences" && refusal === null) {
    if (action.expectedVersion !== world.preferences.version) return new Rejection("version_conflict");
    world.preferences = {
      language: action.language ?? "",
      contentRegion: action.contentRegion ?? "",
      version: world.preferences.version + 1,
    };
  }
  if (action.kind === "set_idea_email" && refusal === null) world.ideaEmail = action.enabled === true;
  if (refusal) return refusal;
  const lost = world.lostOnce?.[action.kind];
  if (lost !== undefined) {
    delete world.lostOnce?.[action.kind];
    return new Rejection(lost);
  }
  if (action.kind === "idea_email" || action.kind === "set_idea_email")
    return { kind: "idea_email", playerId: String(args.playerId), enabled: world.ideaEmail };
  return { kind: "preferences", playerId: String(args.playerId), ...world.preferences };
}

function referrals(world: AccountWorld, args: Args): Answer<"desktop_referrals"> {
  const action = args.action as { kind: string; email?: string };
  const refusal = refused(world, action.kind);
  if (refusal) return refusal;
  let invitation: AuthReferralsInvitation | null = null;
  if (action.kind === "invite") {
    if (world.referrals.invitationsRemainingToday === 0) return new Rejection("invitation_limit");
    world.referrals.invitationsRemainingToday -= 1;
    invitation = { email: action.email ?? "", alreadyInvited: false };
  }
  return { ...world.referrals, playerId: String(args.playerId), invitation };
}

function passport(world: AccountWorld, args: Args): Answer<"desktop_passport"> {
  const refusal = refused(world, "desktop_passport");
  if (refusal) return refusal;
  const cursor = args.cursor as string | null;
  const offset = cursor === null ? 0 : Number(cursor.slice("page-".length));
  const end = offset + world.pageSize;
  return {
    playerId: String(args.playerId),
    items: world.stamps.slice(offset, end),
    nextCursor: end < world.stamps.length ? `page-${end}` : null,
  };
}

export function installAccountWorld(native: FakeNative, world: AccountWorld): void {
  native.script("desktop_onboarding", (args) => onboarding(world, args));
  native.script("desktop_settings", (args) => settings(world, args));
  native.script("desktop_referrals", (args) => referrals(world, args));
  native.script("desktop_passport", (args) => passport(world, args));
  native.script(
    "desktop_passport_artwork",
    (args) =>
      refused(world, "desktop_passport_artwork") ??
      `data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><title>${String(args.url)}</title></svg>`,
  );
}
