// The onboarding gate of one player: reads and saves the onboarding snapshot one call at a time,
// applies only the latest call's result, re-reads after a failed save, and while it knows no snapshot
// and its last read failed, reads again in the background with a doubling wait.

import { stringForm } from "../../client/failures";
import { displayMessage } from "../../client/native-error";
import type { OnboardingAction, OnboardingSnapshot } from "../../native/records";
import { createStore, type Store } from "../../state/store";
import { isOnboarded, retryDelay } from "./onboarding";
import { onboardingProblemText } from "./texts";

export interface GateState {
  readonly snapshot: OnboardingSnapshot | null;
  /** A call runs: every button of the screen waits. */
  readonly running: boolean;
  readonly readFailed: boolean;
  readonly error: string | null;
}

export const INITIAL_GATE_STATE: GateState = Object.freeze({
  snapshot: null,
  running: false,
  readFailed: false,
  error: null,
});

export interface GateHooks {
  /** The player's onboarding command (the client's `onboarding` for this player). */
  onboarding(action: OnboardingAction): Promise<OnboardingSnapshot>;
  signOut(): Promise<unknown>;
  /** A snapshot showed the player onboarded. */
  onboarded(): void;
  /** A save left the account onboarded. */
  completed(): void;
}

export interface OnboardingGate {
  readonly state: Store<GateState>;
  read(): void;
  saveBirthday(birthday: string): void;
  setupProfile(displayName: string, handle: string, expectedVersion: number): void;
  signOut(): void;
  /** Voids any call under way and stops the background reads. */
  dispose(): void;
}

const READ: OnboardingAction = { kind: "read" };

export function createOnboardingGate(hooks: GateHooks): OnboardingGate {
  const state = createStore<GateState>(INITIAL_GATE_STATE);
  let sequence = 0;
  let retries = 0;
  let retryTimer: ReturnType<typeof setTimeout> | null = null;
  let disposed = false;

  const update = (patch: Partial<GateState>) => {
    state.set({ ...state.get(), ...patch });
    scheduleRetry();
  };

  function cancelRetry(): void {
    if (retryTimer !== null) clearTimeout(retryTimer);
    retryTimer = null;
  }

  function scheduleRetry(): void {
    const { snapshot, readFailed, running } = state.get();
    if (disposed || snapshot !== null || !readFailed || running || retryTimer !== null) return;
    retryTimer = setTimeout(() => {
      retryTimer = null;
      run(READ, false);
    }, retryDelay(retries));
    retries += 1;
  }

  /** One call; `quiet` keeps the error the screen shows (the re-read after a failed save). */
  function run(action: OnboardingAction, quiet: boolean): void {
    if (disposed || state.get().running) return;
    cancelRetry();
    const mine = ++sequence;
    update(quiet ? { running: true } : { running: true, error: null });
    hooks.onboarding(action).then(
      (snapshot) => {
        if (mine !== sequence) return;
        update({ snapshot, running: false, readFailed: false });
        if (!isOnboarded(snapshot)) return;
        if (action.kind !== "read") hooks.completed();
        hooks.onboarded();
      },
      (error: unknown) => {
        if (mine !== sequence) return;
        const isRead = action.kind === "read";
        const shown = quiet ? state.get().error : onboardingProblemText(stringForm(error));
        update({ running: false, error: shown, ...(isRead ? { readFailed: true } : {}) });
        if (!isRead) run(READ, true);
      },
    );
  }

  return {
    state,
    read: () => run(READ, false),
    saveBirthday: (birthday) => run({ kind: "save_birthday", birthday }, false),
    setupProfile: (displayName, handle, expectedVersion) =>
      run({ kind: "setup_profile", handle, displayName, expectedVersion }, false),
    signOut() {
      if (disposed || state.get().running) return;
      update({ running: true, error: null });
      hooks.signOut().then(
        () => {
          if (!disposed) update({ running: false });
        },
        (error: unknown) => {
          if (!disposed) update({ running: false, error: displayMessage(error) });
        },
      );
    },
    dispose() {
      disposed = true;
      sequence += 1;
      cancelRetry();
    },
  };
}
