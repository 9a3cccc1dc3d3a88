// The one-time offer to turn on desktop notifications, with a sample of what one looks like.

import { OrlumeMark } from "../../design/marks";
import type { WindowChrome } from "../../kit/view-types";
import { GateFrame } from "./GateFrame";
import type { NotificationOffer } from "./notification-offer";
import { NOTIFICATION_TEXTS } from "./texts";

interface Props {
  offer: NotificationOffer;
  turningOn: boolean;
  chrome: WindowChrome;
}

const TITLE_ID = "notification-offer-title";

export function NotificationOfferScreen({ offer, turningOn, chrome }: Props) {
  return (
    <GateFrame chrome={chrome} titleId={TITLE_ID}>
      <span class="account-gate-pill">{NOTIFICATION_TEXTS.pill}</span>
      <h1 id={TITLE_ID} class="gate-title">
        {NOTIFICATION_TEXTS.title}
      </h1>
      <div class="account-sample-notification" aria-hidden="true">
        <span class="account-sample-icon">
          <OrlumeMark size={20} />
        </span>
        <span class="account-sample-text">
          <strong>{NOTIFICATION_TEXTS.product}</strong>
          <span>Mira invited you to play Lantern Keeper</span>
        </span>
        <span class="account-sample-join">Join</span>
      </div>
      <p class="gate-help">{NOTIFICATION_TEXTS.help}</p>
      <div class="account-gate-buttons">
        <button type="button" class="button button-primary" disabled={turningOn} onClick={() => offer.turnOn()}>
          {NOTIFICATION_TEXTS.turnOn}
        </button>
        <button type="button" class="button button-quiet" disabled={turningOn} onClick={() => offer.notNow()}>
          {NOTIFICATION_TEXTS.notNow}
        </button>
      </div>
    </GateFrame>
  );
}
