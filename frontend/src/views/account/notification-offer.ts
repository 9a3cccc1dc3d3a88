// The one-time offer to turn on desktop notifications, made after onboarding: once per computer
// (a flag in local storage), and only while the desktop preferences say notifications are off.

import { displayMessage } from "../../client/native-error";
import type { DesktopPreferences, DesktopPreferencesChanges } from "../../native/records";
import { createStore, type Store } from "../../state/store";
import { notificationFailureText } from "./texts";

export const NOTIFICATIONS_ASKED_KEY = "orlume-desktop-notifications-asked-v1";

export type OfferState = "reading" | "offered" | "turning_on" | "finished";

/** The asked flag: "asked" once the offer was answered; storage that cannot be read counts as asked. */
export type AskedFlag = "asked" | "not_asked";

export interface OfferHooks {
  askedFlag(): AskedFlag;
  markAsked(): void;
  /** The client's `desktopPreferences`: null reads, an object changes. */
  preferences(changes: DesktopPreferencesChanges | null): Promise<DesktopPreferences>;
  /** The notice area's error notice. */
  showError(text: string): void;
}

export interface NotificationOffer {
  readonly state: Store<OfferState>;
  /** Reads the preferences once, when the offer may still be made. */
  start(): void;
  turnOn(): void;
  notNow(): void;
}

export function createNotificationOffer(hooks: OfferHooks): NotificationOffer {
  const state = createStore<OfferState>(hooks.askedFlag() === "asked" ? "finished" : "reading");
  let started = false;

  return {
    state,
    start() {
      if (started || state.get() !== "reading") return;
      started = true;
      hooks.preferences(null).then(
        (preferences) => {
          const offer = preferences.notifications === false && hooks.askedFlag() === "not_asked";
          state.set(offer ? "offered" : "finished");
        },
        () => state.set("finished"),
      );
    },
    turnOn() {
      if (state.get() !== "offered") return;
      state.set("turning_on");
      hooks.markAsked();
      hooks.preferences({ notifications: true }).then(
        () => state.set("finished"),
        (error: unknown) => {
          hooks.showError(notificationFailureText(displayMessage(error)));
          state.set("finished");
        },
      );
    },
    notNow() {
      if (state.get() !== "offered") return;
      hooks.markAsked();
      state.set("finished");
    },
  };
}

/** The asked flag as local storage holds it; a storage that throws reads as asked. */
export function storedAskedFlag(storage: () => Storage = () => window.localStorage): AskedFlag {
  try {
    return storage().getItem(NOTIFICATIONS_ASKED_KEY) === "1" ? "asked" : "not_asked";
  } catch {
    return "asked";
  }
}
