// The app root: owns the snapshot, the page stack, the action runner, the page-wide stores and the
// shell's services, and draws the shell around the one page it shows.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import { createArtworkCache, decodeImage } from "../kit/artwork-cache";
import type { Link } from "../native/records";
import { PageOverlays } from "../overlays/PageOverlays";
import { createPageStores, PageStoresContext } from "../overlays/page-stores";
import { playingGame } from "../overlays/playing";
import { INITIAL_SNAPSHOT, type PageSnapshot } from "../session/snapshot";
import { linkStep } from "../shell/link-handling";
import { useNavigation } from "../shell/navigation";
import { createPageScope } from "../shell/page-scope";
import type { PageName } from "../shell/route";
import { ShellContext, type ShellServices, type SignInRequest } from "../shell/services";
import { Shell } from "../shell/Shell";
import { installShortcuts, type Shortcut } from "../shell/shortcuts";
import { usePresentation } from "../shell/use-presentation";
import { useSessionEffects } from "../shell/use-session-effects";
import { useWindowFrame } from "../shell/use-window-frame";
import { isMacPlatform } from "../shell/window-frame";
import { useActionRunner } from "../state/action-runner";
import { useSubscription } from "../state/subscription";
import { recordScreen } from "../telemetry/record";
import { APP_SURFACES, createDomainStates, DomainStatesProvider, hasView } from "../views/registry";
import { shippedPicture } from "../views/shipped-pictures";
import { captureActionFailure } from "./crash-reporting";

export const START_FAILED_TEXT = "Could not connect to Orlume Games. Try reconnecting below.";

const AccountNotices = APP_SURFACES.accountGate?.Notices;
const SocialNotices = APP_SURFACES.socialNotices;
const PurchasePrompt = APP_SURFACES.purchasePrompt;

const SOCIAL_SHEET_PAGES: Readonly<Record<string, PageName>> = {
  friends: "friends",
  profile: "friends",
  chat: "messages",
};

export function App({ client }: { client: CachedClient }) {
  const [snapshot, setSnapshot] = useState<PageSnapshot>(INITIAL_SNAPSHOT);
  const [errorNotice, setErrorNotice] = useState<string | null>(null);
  const [stores] = useState(createPageStores);
  const [artwork] = useState(() =>
    createArtworkCache({ fetch: (path) => client.artwork(path), decode: decodeImage, shipped: shippedPicture }),
  );
  const [signInRequest, setSignInRequest] = useState<SignInRequest | null>(null);
  const [settingsSection, setSettingsSection] = useState<string | null>(null);
  const [pageScope] = useState(createPageScope);
  const [domains] = useState(() => createDomainStates(client, pageScope));
  const current = useRef(snapshot);
  current.current = snapshot;

  const requestSignIn = useCallback((request: Partial<SignInRequest> = {}) => {
    setSignInRequest({ title: request.title ?? "Sign in", ...(request.then ? { then: request.then } : {}) });
  }, []);
  const nav = useNavigation({
    account: () => current.current.account,
    clearError: () => setErrorNotice(null),
    requestSignIn: () => requestSignIn(),
    entered: (key, live) => pageScope.enter(key, live),
  });
  const { route, navigate } = nav;
  const actions = useActionRunner(
    { showError: setErrorNotice, reportFailure: captureActionFailure },
    { oneAtATime: true },
  );
  const presentation = usePresentation(client, setErrorNotice);
  const frame = useWindowFrame(client.bridge);

  // Boot: snapshot, connection, update offers, the payment view and links.
  useEffect(() => {
    const unsubscribe = client.subscribe(setSnapshot);
    client.reconnect().catch(() => setErrorNotice(START_FAILED_TEXT));
    return unsubscribe;
  }, [client]);
  useSubscription(() => stores.updateOffer.follow(client), [client, stores]);
  useSubscription(() => client.onCheckoutChanged((view) => domains.sparks.checkoutView.set(view)), [client]);

  const handleLink = useCallback(
    (link: Link) => {
      const step = linkStep(link);
      switch (step?.kind) {
        case "navigate":
          return navigate(step.page, step.params);
        case "private_test":
          domains.library.privateTestRequest.set(step.requestId);
          return navigate("library");
        case "game":
          return navigate("discover", { game: step.game, via: "link" });
        case "settings":
          setSettingsSection(step.section);
          return navigate("settings");
        case "social":
          navigate(step.page);
          return domains.social.link.set(step.link);
      }
    },
    [navigate],
  );
  const linkHandler = useRef(handleLink);
  linkHandler.current = handleLink;
  useSubscription(() => client.onLink((link) => linkHandler.current(link)), [client]);

  // Shortcuts: back and forward everywhere; full-screen and quit where the native menu does not own them.
  const shortcut = useRef<(which: Shortcut) => void>(() => undefined);
  shortcut.current = (which) => {
    if (which === "back") nav.back();
    else if (which === "forward") nav.forward();
    else if (which === "fullscreen") client.toggleFullscreen().catch(() => undefined);
    else stores.confirmation.set("quit");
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

  useSessionEffects(client, artwork, snapshot, route, signInRequest, {
    showError: setErrorNotice,
    navigateHome: () => navigate("home"),
    requestSignIn,
    closeSignIn: () => setSignInRequest(null),
    openSocialPresentation: (presentation, sheet) => {
      domains.social.presentation.set(presentation);
      navigate(SOCIAL_SHEET_PAGES[sheet] ?? "party");
    },
  });

  const signOut = useCallback(() => {
    if (playingGame(current.current) !== null) stores.confirmation.set("sign-out");
    else void actions.run("sign-out", () => client.signOut());
  }, [client, actions.run, stores]);

  const services: ShellServices = {
    client,
    artwork,
    snapshot,
    route,
    entryKey: nav.entryKey,
    pageScope,
    previousKey: nav.stack.keys[nav.stack.index - 1] ?? null,
    previousRoute: nav.stack.entries[nav.stack.index - 1] ?? null,
    navigate,
    amendRoute: nav.amendRoute,
    hasView,
    back: nav.back,
    forward: nav.forward,
    runAction: actions.run,
    busyId: actions.busyId,
    showError: setErrorNotice,
    requestSignIn,
    signInRequest,
    closeSignIn: () => setSignInRequest(null),
    presentation: presentation.presentation,
    setPresentation: presentation.setPresentation,
    flipTheme: presentation.flipTheme,
  };

  return (
    <PageStoresContext.Provider value={stores}>
      <ShellContext.Provider value={services}>
        <DomainStatesProvider states={domains}>
          <Shell
            services={services}
            frame={frame.frame}
            frameState={frame.state}
            signOut={signOut}
            overlays={(captionButtons) => (
              <PageOverlays
                client={client}
                snapshot={snapshot}
                navigate={navigate}
                runner={actions}
                errorNotice={errorNotice}
                onDismissError={() => setErrorNotice(null)}
                notices={
                  <>
                    {AccountNotices ? <AccountNotices /> : null}
                    {SocialNotices ? <SocialNotices /> : null}
                    {PurchasePrompt ? <PurchasePrompt /> : null}
                  </>
                }
                page={route.page}
                framePlatform={frame.frame.platform}
                captionButtons={captionButtons}
              />
            )}
          />
        </DomainStatesProvider>
      </ShellContext.Provider>
    </PageStoresContext.Provider>
  );
}
