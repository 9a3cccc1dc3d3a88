// The account: sign-in and sign-out, onboarding, settings, referrals and the passport.

import type { ReferralAction, SettingsAction } from "../native/account-records";
import type { OnboardingAction, OnboardingSnapshot, SignInProvider, SignUpOutcome } from "../native/records";
import type { ClientCore } from "./core";
import { fixedFailure, stringForm } from "./failures";
import { GUARDS, SIGN_IN_REQUIRED } from "./guards";
import { signInError } from "./native-error";
import { OPERATION_TEXTS } from "./texts";

const asSignInError = (error: unknown): never => {
  throw signInError(stringForm(error));
};

function member(reply: unknown, key: string): unknown {
  return reply !== null && typeof reply === "object" ? (reply as Record<string, unknown>)[key] : undefined;
}

export function accountOperations({ call, forPlayer, protocolFault }: ClientCore) {
  return {
    signIn(provider: SignInProvider): Promise<null> {
      return call("desktop_sign_in", { provider }).catch(fixedFailure("desktop_sign_in", OPERATION_TEXTS.signIn));
    },
    signInWithPassword(email: string, password: string): Promise<null> {
      return call("desktop_password_sign_in", { email, password }).catch(asSignInError);
    },
    signUp(email: string, password: string): Promise<SignUpOutcome> {
      return call("desktop_sign_up", { email, password }).catch(asSignInError);
    },
    resetPassword(email: string): Promise<null> {
      return call("desktop_reset_password", { email }).catch(asSignInError);
    },
    cancelSignIn(): Promise<null> {
      return call("desktop_cancel_sign_in", {}).catch(
        fixedFailure("desktop_cancel_sign_in", OPERATION_TEXTS.cancelSignIn),
      );
    },
    signOut(): Promise<null> {
      return call("desktop_sign_out", {}).catch(fixedFailure("desktop_sign_out", OPERATION_TEXTS.signOut));
    },
    signOutEverywhere(): Promise<null> {
      return call("desktop_sign_out_everywhere", {}).catch(
        fixedFailure("desktop_sign_out_everywhere", OPERATION_TEXTS.signOutEverywhere),
      );
    },
    /** The snapshot of `player` after `action`; a snapshot of another player is refused as "sign_in_required". */
    async onboarding(player: string, action: OnboardingAction): Promise<OnboardingSnapshot> {
      const reply: unknown = await call("desktop_onboarding", { playerId: player, action });
      if (member(reply, "userId") !== player) throw SIGN_IN_REQUIRED;
      const profile = member(reply, "profile");
      // The profile is required: a snapshot without one is a protocol fault, not a player to onboard.
      if (profile === null || typeof profile !== "object") return protocolFault("desktop_onboarding");
      return reply as OnboardingSnapshot;
    },
    settings(player: string, action: SettingsAction) {
      return forPlayer("desktop_settings", GUARDS.account, { playerId: player, action });
    },
    referrals(player: string, action: ReferralAction) {
      return forPlayer("desktop_referrals", GUARDS.account, { playerId: player, action });
    },
    passport(player: string, cursor?: string | null) {
      return forPlayer("desktop_passport", GUARDS.account, { playerId: player, cursor: cursor ?? null });
    },
    passportArtwork(art: { url: string; digest: string }): Promise<string> {
      return call("desktop_passport_artwork", { url: art.url, digest: art.digest });
    },
  };
}

export type AccountOperations = ReturnType<typeof accountOperations>;
