// The app-wide confirmations: which one is open, and what each says. Any part of the page opens one
// by setting the page's confirmation store; the overlays draw it and run its action through the
// page's action runner.

import type { DesktopClient } from "../client/desktop-client";
import { createStore, type Store } from "../state/store";

export type ConfirmationKind = "quit" | "sign-out" | "sign-out-everywhere";

/** The open confirmation, or null. */
export type ConfirmationStore = Store<ConfirmationKind | null>;

export function createConfirmationStore(): ConfirmationStore {
  return createStore<ConfirmationKind | null>(null);
}

export interface ConfirmationText {
  title: string;
  body: string;
  cancel: string;
  confirm: string;
}

const WILL_CLOSE = " will close. Unsaved progress may be lost.";

export function confirmationText(kind: ConfirmationKind, playing: string | null): ConfirmationText {
  const closing = playing === null ? "" : `${playing}${WILL_CLOSE} `;
  switch (kind) {
    case "quit":
      return {
        title: "Quit Orlume Games?",
        body: `${closing}This closes the app and stops Orlume Games in the background. You can open it again whenever you’re ready.`,
        cancel: "Keep open",
        confirm: "Quit Orlume Games",
      };
    case "sign-out":
      return {
        title: "Sign out of Orlume?",
        body: playing === null ? "You can sign in again whenever you’re ready." : `${playing}${WILL_CLOSE}`,
        cancel: "Keep open",
        confirm: "Sign out",
      };
    case "sign-out-everywhere":
      return {
        title: "Sign out everywhere?",
        body: `${closing}Everyone signed in to your Orlume account, including you on this computer, will need to sign in again.`,
        cancel: "Cancel",
        confirm: "Sign out everywhere",
      };
  }
}

type ConfirmClient = Pick<DesktopClient, "quit" | "signOut" | "signOutEverywhere">;

/** The job each confirmation runs; the action id equals the kind. */
export function confirmationJob(kind: ConfirmationKind, client: ConfirmClient): () => Promise<unknown> {
  switch (kind) {
    case "quit":
      return () => client.quit();
    case "sign-out":
      return () => client.signOut();
    case "sign-out-everywhere":
      return () => client.signOutEverywhere();
  }
}
