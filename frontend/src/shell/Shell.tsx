// The shell's layout: skip link, the header, the notices and app-wide dialogs, and the content area
// with exactly one page inside the page-level recovery boundary.

import type { ComponentChildren } from "preact";
import { RecoveryBoundary } from "../app/RecoveryBoundary";
import { CaptionButtons } from "./CaptionButtons";
import { Header } from "./Header";
import type { ShellServices } from "./services";
import { useScrolled } from "./use-scrolled";
import { APP_SURFACES, hasView, PAGE_VIEWS } from "../views/registry";
import type { FrameState, WindowFrame } from "./window-frame";

const noBalance = () => null;

interface Props {
  services: ShellServices;
  frame: WindowFrame;
  frameState: FrameState;
  signOut: () => void;
  /** The app-wide overlays, given the caption buttons for the update blocker's top bar. */
  overlays: (captionButtons: ComponentChildren) => ComponentChildren;
}

export function Shell({ services, frame, frameState, signOut, overlays }: Props) {
  const { route, snapshot } = services;
  const { marker, scrolled } = useScrolled();
  const View = PAGE_VIEWS[route.page];
  const SignInDialog = APP_SURFACES.signInDialog;
  const Palette = APP_SURFACES.palette;
  const AccountGate = APP_SURFACES.accountGate;
  const Assistant = APP_SURFACES.assistant;
  // The surface table never changes, so these hooks are called on every render or on none.
  const assistantOffered = Assistant ? Assistant.useRestriction() === "" : false;
  const openAssistant = Assistant ? Assistant.useOpen() : null;
  const captionButtons = <CaptionButtons frame={frame} state={frameState} />;
  const signInOpen = services.signInRequest !== null && snapshot.account.player === null;
  const page = (
    <RecoveryBoundary level="page" resetKey={route}>
      {View ? <View route={route} /> : null}
    </RecoveryBoundary>
  );

  const shell = (
    <div class="shell" data-connection={snapshot.connection}>
      <a class="skip-link" href="#main-content">
        Skip to content
      </a>
      <div class="scroll-marker" ref={marker} />
      <Header
        route={route}
        snapshot={snapshot}
        available={hasView}
        navigate={(page) => services.navigate(page)}
        busy={services.busyId !== null}
        scrolled={scrolled}
        platform={frame.platform}
        frameState={frameState}
        useSparksBalance={APP_SURFACES.useSparksBalance ?? noBalance}
        paletteTrigger={Palette ? <Palette.Trigger /> : null}
        requestSignIn={SignInDialog ? () => services.requestSignIn() : null}
        openAssistant={assistantOffered ? openAssistant : null}
        signOut={signOut}
        captionButtons={captionButtons}
      />
      {overlays(captionButtons)}
      {SignInDialog && signInOpen && services.signInRequest ? (
        <SignInDialog title={services.signInRequest.title} close={services.closeSignIn} />
      ) : null}
      <main
        id="main-content"
        class="content"
        tabIndex={-1}
        data-page={route.page}
        data-game={route.game ?? undefined}
        data-route={JSON.stringify(route)}
      >
        {AccountGate ? (
          <AccountGate.Pages chrome={{ platform: frame.platform, captionButtons }}>{page}</AccountGate.Pages>
        ) : (
          page
        )}
      </main>
      {Assistant ? <Assistant.Panel /> : null}
      {Palette ? <Palette.Dialog signOut={signOut} available={hasView} /> : null}
    </div>
  );
  const Sparks = APP_SURFACES.sparks;
  const withSparks = Sparks ? <Sparks>{shell}</Sparks> : shell;
  return AccountGate ? <AccountGate.Provider>{withSparks}</AccountGate.Provider> : withSparks;
}
