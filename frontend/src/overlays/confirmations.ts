// The app-wide confirmations: which one is open, and what each says. Any part of the page opens one
// with `requestConfirmation`; the overlays draw it and run its action through the shell's runner.

import type { DesktopClient } from "../client/desktop-client";
import { createStore } from "./store";

export type ConfirmationKind = "quit" | "sign-out" | "sign-out-everywhere";

export const openConfirmation = createStore<ConfirmationKind | null>(null);

export function requestConfirmation(kind: ConfirmationKind): void {
  openConfirmation.set(kind);
}

export function closeConfirmation(): void {
  openConfirmation.set(null);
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
