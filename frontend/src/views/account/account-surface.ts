// What the onboarding gate, the notification offer and their notices share: the player found
// onboarded (only the current one), the gate of the player being checked, the offer and the error
// notice. The gate's provider makes one and hands it to the three of them.

import type { DesktopClient } from "../../client/desktop-client";
import { writeStored } from "../../shell/storage";
import { createStore, type Store } from "../../state/store";
import { recordEvent } from "../../telemetry/record";
import {
  createNotificationOffer,
  NOTIFICATIONS_ASKED_KEY,
  storedAskedFlag,
  type NotificationOffer,
} from "./notification-offer";
import { createOnboardingGate, type OnboardingGate } from "./onboarding-gate";

export type GateClient = Pick<DesktopClient, "onboarding" | "signOut" | "desktopPreferences">;

export interface AccountSurface {
  /** The player found onboarded since the last switch: at most one, the current player. */
  readonly onboarded: Store<ReadonlySet<string>>;
  /** The gate of the player being checked; none while nobody is. */
  readonly gate: Store<OnboardingGate | null>;
  readonly offer: NotificationOffer;
  /** The error notice of the notices area (a failed turning on of notifications). */
  readonly errorNotice: Store<string | null>;
  /** Starts checking `player`; returns the function that stops it. */
  check(player: string): () => void;
  /**
   * Forgets who was found onboarded, at a sign-out: a player signing in again is read afresh, since
   * the desktop application counts a sign-in's analytics only once it has read that sign-in's
   * onboarding (the age band).
   */
  forgetOnboarded(): void;
}

export function createAccountSurface(client: GateClient): AccountSurface {
  const onboarded = createStore<ReadonlySet<string>>(new Set());
  const gate = createStore<OnboardingGate | null>(null);
  const errorNotice = createStore<string | null>(null);
  const offer = createNotificationOffer({
    askedFlag: () => storedAskedFlag(),
    markAsked: () => void writeStored("local", NOTIFICATIONS_ASKED_KEY, "1"),
    preferences: (changes) => client.desktopPreferences(changes),
    showError: (text) => errorNotice.set(text),
  });

  return {
    onboarded,
    gate,
    offer,
    errorNotice,
    check(player) {
      const playerGate = createOnboardingGate({
        onboarding: (action) => client.onboarding(player, action),
        signOut: () => client.signOut(),
        // Only the current player counts as onboarded: one who comes back after another is read again,
        // since the desktop application clears the age band it counts analytics by at every switch.
        onboarded: () => onboarded.set(new Set([player])),
        completed: () => recordEvent("onboarding_completed"),
      });
      gate.set(playerGate);
      playerGate.read();
      return () => {
        playerGate.dispose();
        if (gate.get() === playerGate) gate.set(null);
      };
    },
    forgetOnboarded() {
      if (onboarded.get().size > 0) onboarded.set(new Set());
    },
  };
}
