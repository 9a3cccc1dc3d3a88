// The app root: owns the snapshot, the page stack and the shell's services, and draws the shell
// around the one page it shows.

import { useCallback, useEffect, useMemo, useRef, useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import type { CheckoutView, Json, Link } from "../native/records";
import { requestConfirmation } from "../overlays/confirmations";
import { PageOverlays } from "../overlays/PageOverlays";
import { playingGame } from "../overlays/playing";
import { startUpdateBlocker } from "../overlays/update-blocker";
import { INITIAL_SNAPSHOT, type PageSnapshot } from "../session/snapshot";
import { createActionRunner } from "../shell/action-runner";
import { linkStep } from "../shell/link-handling";
import { useNavigation } from "../shell/navigation";
import type { PageName } from "../shell/route";
import { ShellContext, type ShellServices, type SignInRequest } from "../shell/services";
import { Shell } from "../shell/Shell";
import { installShortcuts, type Shortcut } from "../shell/shortcuts";
import { holdSubscription } from "../shell/subscriptions";
import { usePresentation } from "../shell/use-presentation";
import { useSessionEffects } from "../shell/use-session-effects";
import { useWindowFrame } from "../shell/use-window-frame";
import { isMacPlatform } from "../shell/window-frame";
import { recordScreen } from "../telemetry/record";
import { captureActionFailure } from "./crash-reporting";

export const START_FAILED_TEXT = "Could not connect to Orlume Games. Try reconnecting below.";

const SOCIAL_SHEET_PAGES: Readonly<Record<string, PageName>> = { friends: "friends", profile: "friends", chat: "messages" };

export function App({ client }: { client: CachedClient }) {
  const [snapshot, setSnapshot] = useState<PageSnapshot>(INITIAL_SNAPSHOT);
  const [errorNotice, setErrorNotice] = useState<string | null>(null);
  const [busyId, setBusyId] = useState<string | null>(null);
  const [signInRequest, setSignInRequest] = useState<SignInRequest | null>(null);
  const [settingsSection, setSettingsSection] = useState<string | null>(null);
  const [privateTestRequest, setPrivateTestRequest] = useState<number | null>(null);
  const [socialPresentation, setSocialPresentation] = useState<Json | null>(null);
  const [checkoutView, setCheckoutView] = useState<CheckoutView | null>(null);
  const current = useRef(snapshot);
  current.current = snapshot;

  const requestSignIn = useCallback((request: Partial<SignInRequest> = {}) => {
    setSignInRequest({ title: request.title ?? "Sign in", ...(request.then ? { then: request.then } : {}) });
  }, []);
  const nav = useNavigation({
    account: () => current.current.account,
    clearError: () => setErrorNotice(null),
    requestSignIn: () => requestSignIn(),
  });
  const { route, navigate } = nav;
  const runner = useMemo(
    () => createActionRunner({ busyChanged: setBusyId, showError: setErrorNotice, reportFailure: captureActionFailure }),
    [],
  );
  const runAction = useCallback((id: string, job: () => Promise<unknown>) => runner.run(id, job), [runner]);
  const presentation = usePresentation(client, setErrorNotice);
  const frame = useWindowFrame(client.bridge);

  // Boot: snapshot, connection, update offers, the payment view and links.
  useEffect(() => {
    const unsubscribe = client.subscribe(setSnapshot);
    client.reconnect().catch(() => setErrorNotice(START_FAILED_TEXT));
    const stopUpdates = holdSubscription(startUpdateBlocker(client));
    const stopCheckout = holdSubscription(client.onCheckoutChanged(setCheckoutView));
    return () => {
      unsubscribe();
      stopUpdates();
      stopCheckout();
    };
  }, [client]);

  const handleLink = useCallback(
    (link: Link) => {
      const step = linkStep(link);
      switch (step?.kind) {
        case "navigate":
          return navigate(step.page, step.params);
        case "private_test":
          setPrivateTestRequest(step.requestId);
          return navigate("library");
        case "game":
          return navigate("discover", { game: step.game, via: "link" });
        case "settings":
          setSettingsSection(step.section);
          return navigate("settings");
        case "social":
          return nav.openSocial(step.page, step.link);
      }
    },
    [navigate, nav.openSocial],
  );
  const linkHandler = useRef(handleLink);
  linkHandler.current = handleLink;
  useEffect(() => holdSubscription(client.onLink((link) => linkHandler.current(link))), [client]);

  // Shortcuts: back and forward everywhere; full-screen and quit where the native menu does not own them.
  const shortcut = useRef<(which: Shortcut) => void>(() => undefined);
  shortcut.current = (which) => {
    if (which === "back") nav.back();
    else if (which === "forward") nav.forward();
    else if (which === "fullscreen") client.toggleFullscreen().catch(() => undefined);
    else requestConfirmation("quit");
  };
  useEffect(() => installShortcuts((which) => shortcut.current(which), isMacPlatform(navigator.userAgent)), []);

  // Every change of the current route: screen events, and the window back at the top for a new page.
  useEffect(() => recordScreen(route), [route]);
  const libraryGame = route.page === "library" ? route.game : null;
  useEffect(() => window.scrollTo({ top: 0, behavior: "instant" }), [route.page, libraryGame]);

  useEffect(() => {
    if (route.page !== "settings" || settingsSection === null) return;
    document.getElementById(`settings-${settingsSection}`)?.scrollIntoView({ block: "start" });
    setSettingsSection(null);
  }, [route.page, settingsSection]);

  useSessionEffects(client, snapshot, route, signInRequest, {
    showError: setErrorNotice,
    navigateHome: () => navigate("home"),
    requestSignIn,
    closeSignIn: () => setSignInRequest(null),
    openSocialPresentation: (presentation, sheet) => {
      setSocialPresentation(presentation);
      navigate(SOCIAL_SHEET_PAGES[sheet] ?? "party");
    },
  });

  const signOut = useCallback(() => {
    if (playingGame(current.current) !== null) requestConfirmation("sign-out");
    else void runAction("sign-out", () => client.signOut());
  }, [client, runAction]);

  const services: ShellServices = {
    client,
    snapshot,
    route,
    navigate,
    back: nav.back,
    forward: nav.forward,
    runAction,
    busyId,
    showError: setErrorNotice,
    requestSignIn,
    signInRequest,
    closeSignIn: () => setSignInRequest(null),
    presentation: presentation.presentation,
    setPresentation: presentation.setPresentation,
    flipTheme: presentation.flipTheme,
    privateTestRequest,
    socialLink: nav.socialLink,
    socialLinkHandled: nav.socialLinkHandled,
    socialPresentation,
    checkoutView,
    sparksReturn: nav.sparksReturn,
    goToSparks: nav.goToSparks,
    returnFromSparks: nav.returnFromSparks,
  };

  return (
    <ShellContext.Provider value={services}>
      <Shell
        services={services}
        frame={frame.frame}
        frameState={frame.state}
        signOut={signOut}
        overlays={(captionButtons) => (
          <PageOverlays
            client={client}
            navigate={navigate}
            runAction={runAction}
            busyId={busyId}
            errorNotice={errorNotice}
            onDismissError={() => setErrorNotice(null)}
            framePlatform={frame.frame.platform}
            captionButtons={captionButtons}
          />
        )}
      />
    </ShellContext.Provider>
  );
}
