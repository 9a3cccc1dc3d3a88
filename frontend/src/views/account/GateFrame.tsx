// The full-window frame of the screens that stand in for the pages (onboarding, the notification
// offer): a top bar with the wordmark, the screen's own buttons and, on the Windows frame, the caption
// buttons, over one centred card. The bar is the window's drag region; Escape does not close it.

import "./account.css";
import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";
import { OrlumeMark } from "../../design/marks";
import type { WindowChrome } from "../../kit/view-types";
import { useModal } from "../../kit/use-modal";

interface Props {
  chrome: WindowChrome;
  titleId: string;
  /** Icon buttons at the bar's end. */
  actions?: ComponentChildren;
  children: ComponentChildren;
}

export function GateFrame({ chrome, titleId, actions, children }: Props) {
  const modal = useModal();
  const card = useRef<HTMLElement>(null);
  // The card, not the first control of the bar, takes the focus; a form inside may move it on.
  useLayoutEffect(() => card.current?.focus({ preventScroll: true }), []);
  return (
    <dialog {...modal} class="window-cover account-gate-screen" aria-labelledby={titleId}>
      <div class="account-gate-bar" data-frame={chrome.platform} data-drag-region="deep">
        <span class="account-gate-wordmark">
          <OrlumeMark />
          <span>Orlume Games</span>
        </span>
        <div class="account-gate-actions">{actions}</div>
        {chrome.platform === "windows" ? chrome.captionButtons : null}
      </div>
      <div class="account-gate-body">
        <section ref={card} class="account-gate-card" tabIndex={-1}>
          {children}
        </section>
      </div>
    </dialog>
  );
}
