// The page's two hosts: the checkout presenter (a "checkout" script message handler) and a purchase
// window of the desktop application (the command `desktop_purchase_message` and the event
// "purchase-state"). Both hand their messages to `window.orlumeCheckoutReceive`.

import type { NativeBridge, Unlisten } from "../native/bridge";
import { UNAVAILABLE } from "./pending-actions";
import type { OutMessage } from "./records";
import { CheckoutSession } from "./session";

export type HostKind = "presenter" | "purchase_window";

export interface MessageHandler {
  postMessage(message: unknown): unknown;
}

export interface CheckoutWindow {
  webkit?: { messageHandlers?: Record<string, MessageHandler | undefined> };
  orlumeCheckoutReceive?: (message: unknown) => void;
}

export const PRESENTER_HANDLER = "checkout";
export const PURCHASE_COMMAND = "desktop_purchase_message";
export const PURCHASE_EVENT = "purchase-state";

export function presenterHandler(win: CheckoutWindow): MessageHandler | undefined {
  return win.webkit?.messageHandlers?.[PRESENTER_HANDLER];
}

export function detectHost(win: CheckoutWindow): HostKind {
  return presenterHandler(win) ? "presenter" : "purchase_window";
}

export interface RunningPage {
  readonly host: HostKind;
  readonly session: CheckoutSession;
  teardown(): void;
}

/** Sends through `deliver`; a failed action fails as "unavailable", other failures are ignored. */
function failingActionsOf(session: () => CheckoutSession, deliver: (message: OutMessage) => unknown) {
  return (message: OutMessage) => {
    const failed = () => {
      if (message.kind === "action") session().pending.reject(message.id, UNAVAILABLE);
    };
    try {
      const result = deliver(message);
      if (result instanceof Promise) result.catch(failed);
    } catch {
      failed();
    }
  };
}

export function startPage(win: CheckoutWindow, purchaseBridge: () => NativeBridge): RunningPage {
  const handler = presenterHandler(win);
  const host = detectHost(win);
  const bridge = handler ? undefined : purchaseBridge();
  const deliver = handler
    ? (message: OutMessage) => handler.postMessage(message)
    : (message: OutMessage) => bridge!.invoke(PURCHASE_COMMAND, { message });
  const post = failingActionsOf(() => session, deliver);
  const session: CheckoutSession = new CheckoutSession(post);

  win.orlumeCheckoutReceive = (message) => session.receive(message);
  let tornDown = false;
  let unlisten: Unlisten | undefined;

  if (handler) post({ kind: "ready" });
  else
    listenForState(bridge!, win, (stop) => {
      if (tornDown) return stop();
      unlisten = stop;
      post({ kind: "ready" });
    });

  return {
    host,
    session,
    teardown() {
      tornDown = true;
      unlisten?.();
      session.close();
      delete win.orlumeCheckoutReceive;
    },
  };
}

function listenForState(bridge: NativeBridge, win: CheckoutWindow, registered: (stop: Unlisten) => void): void {
  let listening: Promise<Unlisten>;
  try {
    listening = bridge.listen(PURCHASE_EVENT, (payload) => win.orlumeCheckoutReceive?.(payload));
  } catch {
    return;
  }
  listening.then(registered, () => undefined);
}
