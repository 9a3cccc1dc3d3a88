// The shell's header: wordmark, main navigation, the header actions and, on the Windows frame, the
// caption buttons. The whole header is the window's drag region.

import { Bell, Download } from "lucide-preact";
import type { ComponentChildren } from "preact";
import { SparksMark, OrlumeMark } from "../design/marks";
import type { PageSnapshot } from "../session/snapshot";
import { AccountMenu } from "./AccountMenu";
import {
  accountArea,
  badgeText,
  downloadPercent,
  downloadsLabel,
  headerCounts,
  inboxLabel,
  sparksLabel,
} from "./header-model";
import { MainNav } from "./MainNav";
import type { PageName, Route } from "./route";
import { DRAG_REGION_ATTRIBUTE, type FramePlatform, type FrameState } from "./window-frame";

export interface HeaderProps {
  route: Route;
  snapshot: PageSnapshot;
  available: (page: PageName) => boolean;
  navigate: (page: PageName) => void;
  busy: boolean;
  scrolled: boolean;
  platform: FramePlatform;
  frameState: FrameState;
  /**
   * A hook giving the sparks balance when known. Only the Sparks button calls it, so a sparks change
   * draws that button again and nothing else of the shell.
   */
  useSparksBalance: () => number | null;
  /** The palette trigger, the sign-in request and the assistant, when those surfaces exist. */
  paletteTrigger: ComponentChildren;
  requestSignIn: (() => void) | null;
  openAssistant: (() => void) | null;
  signOut: () => void;
  captionButtons: ComponentChildren;
}

export function Header(props: HeaderProps) {
  const { route, snapshot, available, navigate } = props;
  const counts = headerCounts(snapshot);
  const area = accountArea(snapshot);
  const player = snapshot.account.player;
  const percent = downloadPercent(snapshot);
  const current = (page: PageName) => (route.page === page ? "page" : undefined);
  const drag = { [DRAG_REGION_ATTRIBUTE]: "deep" };

  return (
    <header
      class="shell-header"
      data-scrolled={props.scrolled}
      data-frame={props.platform}
      data-fullscreen={props.frameState.fullscreen}
      {...drag}
    >
      <div class="header-row">
        <button type="button" class="wordmark" aria-label="Orlume Games home" onClick={() => navigate("home")}>
          <OrlumeMark />
          <span aria-hidden="true">Orlume Games</span>
        </button>
        <MainNav route={route} available={available} navigate={navigate} />
        <div class="header-actions">
          {props.paletteTrigger}
          {player && available("sparks") ? (
            <SparksButton
              useBalance={props.useSparksBalance}
              current={current("sparks")}
              onClick={() => navigate("sparks")}
            />
          ) : null}
          {available("downloads") ? (
            <button
              type="button"
              class="icon-button"
              aria-label={downloadsLabel(percent)}
              aria-current={current("downloads")}
              onClick={() => navigate("downloads")}
            >
              <Download size={18} aria-hidden="true" />
              {percent !== null ? <span class="download-percent tabular">{percent}%</span> : null}
            </button>
          ) : null}
          {counts.inbox !== null && available("inbox") ? (
            <button
              type="button"
              class="icon-button"
              aria-label={inboxLabel(counts.inbox)}
              aria-current={current("inbox")}
              onClick={() => navigate("inbox")}
            >
              <Bell size={18} aria-hidden="true" />
              {counts.inbox > 0 ? <span class="count-badge">{badgeText(counts.inbox)}</span> : null}
            </button>
          ) : null}
          {area === "menu" && player ? (
            <AccountMenu
              player={player}
              invites={counts.invites}
              available={available}
              assistant={props.openAssistant}
              busy={props.busy}
              navigate={navigate}
              signOut={props.signOut}
            />
          ) : null}
          {area === "sign-in" && props.requestSignIn ? (
            <button type="button" class="button button-primary header-sign-in" onClick={props.requestSignIn}>
              Sign in
            </button>
          ) : null}
        </div>
      </div>
      {props.platform === "windows" ? props.captionButtons : null}
    </header>
  );
}

interface SparksButtonProps {
  useBalance: () => number | null;
  current: "page" | undefined;
  onClick(): void;
}

function SparksButton({ useBalance, current, onClick }: SparksButtonProps) {
  const balance = useBalance();
  return (
    <button
      type="button"
      class="icon-button sparks-button"
      aria-label={sparksLabel(balance)}
      aria-current={current}
      onClick={onClick}
    >
      <SparksMark />
      <span class="sparks-amount tabular">{balance === null ? "Sparks" : balance}</span>
    </button>
  );
}
