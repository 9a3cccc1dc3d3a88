// The gate around the application's pages: while the signed-in player is not known to be onboarded,
// the onboarding screen stands in for the pages; once onboarded, the one-time notification offer.
// A failing check never blocks the pages: they show with a notice while the gate keeps trying.
// `AccountGateProvider` wraps the whole shell, so the pages and the notices area see one state.

import { createContext, type ComponentChildren } from "preact";
import { useContext, useEffect, useReducer, useState } from "preact/hooks";
import { useShell } from "../../shell/services";
import { useStore } from "../../state/store";
import { createAccountSurface, type AccountSurface } from "./account-surface";
import type { WindowChrome } from "../../kit/view-types";
import { NotificationOfferScreen } from "./NotificationOfferScreen";
import { gateView } from "./onboarding";
import { INITIAL_GATE_STATE, type GateState, type OnboardingGate } from "./onboarding-gate";
import { OnboardingScreen } from "./OnboardingScreen";
import { NOTIFICATION_TEXTS, ONBOARDING_TEXTS } from "./texts";

interface GateContext {
  readonly surface: AccountSurface;
  /** Connected, signed in, and the player not yet found onboarded. */
  readonly checking: boolean;
  /** The signed-in player was found onboarded: the notification offer may follow. */
  readonly onboarded: boolean;
}

const AccountGateContext = createContext<GateContext | null>(null);

function useGateContext(): GateContext {
  const context = useContext(AccountGateContext);
  if (!context) throw new Error("the account gate is used outside its provider");
  return context;
}

/**
 * The gate's state, read afresh on every draw so that a new gate never shows its predecessor's; a
 * change between the draw and the subscription draws again at once.
 */
function useGateState(gate: OnboardingGate | null): GateState {
  const [, redraw] = useReducer((count: number) => count + 1, 0);
  useEffect(() => {
    if (!gate) return;
    const stop = gate.state.subscribe(() => redraw(undefined));
    redraw(undefined);
    return stop;
  }, [gate]);
  return gate?.state.get() ?? INITIAL_GATE_STATE;
}

export function AccountGateProvider({ children }: { children: ComponentChildren }) {
  const { client, snapshot } = useShell();
  const [surface] = useState(() => createAccountSurface(client));
  const onboardedPlayers = useStore(surface.onboarded);
  const { player } = snapshot;
  const onboarded = player !== null && onboardedPlayers.has(player);
  const checkedPlayer = player !== null && !onboarded ? player : null;

  const signedOut = snapshot.connection === "connected" && snapshot.account.status === "signed_out";
  useEffect(() => {
    if (signedOut) surface.forgetOnboarded();
  }, [surface, signedOut]);
  useEffect(() => (checkedPlayer === null ? undefined : surface.check(checkedPlayer)), [surface, checkedPlayer]);
  useEffect(() => {
    if (onboarded) surface.offer.start();
  }, [surface, onboarded]);

  return (
    <AccountGateContext.Provider value={{ surface, checking: checkedPlayer !== null, onboarded }}>
      {children}
    </AccountGateContext.Provider>
  );
}

interface PagesProps {
  chrome: WindowChrome;
  children: ComponentChildren;
}

/**
 * The pages, or the screen that stands in for them. The screens cover the window, and the pages stay
 * mounted beneath them: what a page was given while the gate checked (a sign-in's follow-up opening
 * its dialog) is still there when the gate lets the player back.
 */
export function AccountGatePages({ chrome, children }: PagesProps) {
  const { surface, checking, onboarded } = useGateContext();
  const gate = useStore(surface.gate);
  const state = useGateState(gate);
  const offer = useStore(surface.offer.state);

  if (gateView({ checking, snapshot: state.snapshot, readFailed: state.readFailed }) === "onboarding") {
    return (
      <>
        {children}
        <OnboardingScreen gate={checking ? gate : null} state={state} chrome={chrome} />
      </>
    );
  }
  if (onboarded && (offer === "offered" || offer === "turning_on")) {
    return (
      <>
        {children}
        <NotificationOfferScreen offer={surface.offer} turningOn={offer === "turning_on"} chrome={chrome} />
      </>
    );
  }
  return <>{children}</>;
}

/** The gate's notices, first in the notices area. */
export function AccountGateNotices() {
  const { surface, checking } = useGateContext();
  const gate = useStore(surface.gate);
  const state = useGateState(gate);
  const error = useStore(surface.errorNotice);
  const checkFailed =
    gateView({ checking, snapshot: state.snapshot, readFailed: state.readFailed }) === "pages_with_check_notice";
  return (
    <>
      {error ? (
        <div class="notice notice-error" role="alert">
          <p>{error}</p>
          <button type="button" class="button" onClick={() => surface.errorNotice.set(null)}>
            {NOTIFICATION_TEXTS.dismiss}
          </button>
        </div>
      ) : null}
      {checkFailed ? (
        <div class="notice" role="status">
          <p>{ONBOARDING_TEXTS.checkNotice}</p>
          <button type="button" class="button" disabled={state.running} onClick={() => gate?.read()}>
            {ONBOARDING_TEXTS.tryAgain}
          </button>
        </div>
      ) : null}
    </>
  );
}
