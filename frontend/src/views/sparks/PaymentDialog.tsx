// The payment dialog: the frame the desktop application places the payment web view into. Its
// geometry is shared with the native side: fixed 32 px from the top and bottom, centred, at most
// 720 px wide and 64 px narrower than the window, a 1 px border and a 55 px header; the native view
// covers the body exactly. It is modal (the kit's useModal): focus moves in and stays, Escape reaches
// it only when it is the topmost dialog, and the focus returns to where it was once it closes.

import { useEffect, useRef, useState } from "preact/hooks";
import { useModal } from "../../kit/use-modal";
import type { CheckoutView } from "../../native/records";
import type { PageSnapshot } from "../../session/snapshot";
import { useShell } from "../../shell/services";
import { useCheckoutView } from "./sparks-page-state";

const TITLE_ID = "payment-dialog-title";
const CLOSE_FAILED = "Could not close payment. Please try again.";
const BROWSER_FAILED = "Could not open your browser. Please try again.";

/** Whether a payment view belongs to the page's signed-in account as it is now. */
export function viewCounts(view: CheckoutView, snapshot: PageSnapshot): boolean {
  return (
    snapshot.connection === "connected" &&
    snapshot.player !== null &&
    view.playerId === snapshot.player &&
    view.accountRevision === snapshot.account.revision
  );
}

function LockIcon() {
  return (
    <svg class="payment-lock" viewBox="0 0 16 16" width="16" height="16" aria-hidden="true">
      <path d="M4 7V5a4 4 0 1 1 8 0v2h1v8H3V7h1zm2 0h4V5a2 2 0 1 0-4 0v2z" fill="currentColor" />
    </svg>
  );
}

export function PaymentDialog() {
  const { client, snapshot } = useShell();
  const checkoutView = useCheckoutView();
  const counted = checkoutView !== null && viewCounts(checkoutView, snapshot) ? checkoutView : null;
  const [mountFailed, setMountFailed] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const mounted = useRef<number | null>(null);

  useEffect(() => {
    if (checkoutView !== null && counted === null) client.closeCheckout(checkoutView.id).catch(() => undefined);
  }, [checkoutView, counted === null]);

  useEffect(() => {
    if (counted === null || mounted.current === counted.id) return;
    mounted.current = counted.id;
    setMountFailed(false);
    setError(null);
    const id = counted.id;
    client.mountCheckout(id).catch(() => {
      if (mounted.current === id) setMountFailed(true);
    });
  }, [counted?.id]);

  useEffect(() => {
    if (counted === null) mounted.current = null;
  }, [counted === null]);

  if (counted === null) return null;
  const id = counted.id;

  function close() {
    client.closeCheckout(id).catch(() => setError(CLOSE_FAILED));
  }
  function openInBrowser() {
    setError(null);
    client.openCheckoutInBrowser(id).catch(() => setError(BROWSER_FAILED));
  }

  return (
    <PaymentFrame
      key={id}
      view={counted}
      fallback={mountFailed || counted.browserRequired}
      error={error}
      onClose={close}
      onBrowser={openInBrowser}
    />
  );
}

interface FrameProps {
  view: CheckoutView;
  fallback: boolean;
  error: string | null;
  onClose(): void;
  onBrowser(): void;
}

/** The modal frame of one payment view, shown for as long as it is mounted. */
function PaymentFrame({ view, fallback, error, onClose, onBrowser }: FrameProps) {
  const modal = useModal(onClose);
  return (
    <dialog {...modal} class="sparks-payment-dialog" aria-labelledby={TITLE_ID}>
      <header class="sparks-payment-header">
        <LockIcon />
        <h2 id={TITLE_ID}>Secure payment</h2>
        <button type="button" class="button button-quiet" onClick={onBrowser}>
          Use browser
        </button>
        <button type="button" class="sparks-payment-close" aria-label="Close payment" onClick={onClose}>
          ×
        </button>
      </header>
      <div class="sparks-payment-body">
        {fallback ? (
          <div class="sparks-payment-fallback">
            <h3>Continue in your browser</h3>
            <p>
              {view.browserRequired
                ? "Your payment provider needs a browser to finish this step."
                : "Secure payment couldn’t open here."}
            </p>
            <button type="button" class="button button-primary" onClick={onBrowser}>
              Continue payment
            </button>
            <p class="sparks-payment-saved">Your purchase is saved.</p>
          </div>
        ) : (
          <p class="sparks-payment-loading">Opening secure payment…</p>
        )}
        {error ? (
          <p class="sparks-payment-error" role="alert">
            {error}
          </p>
        ) : null}
      </div>
    </dialog>
  );
}
