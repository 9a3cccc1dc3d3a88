// A <dialog> shown modally for as long as its component is mounted: the page behind is inert, the
// focus moves in and Tab keeps it there (from the last control to the first and back), Escape runs
// `onEscape` instead of closing it and reaches only the topmost dialog, and a dialog the browser closes
// anyway (a repeated Escape) is shown again; a control that had the focus and goes away hands it to
// the dialog's first control. Closing returns the focus to the element that had it (the
// browser's own rule); when that element is gone (the header's "Sign in" once signed in) the focus goes
// to the dialog still open beneath, else to the content area, never to the body.

import type { RefObject } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";

/** The props of the <dialog> element. */
export interface ModalProps {
  ref: RefObject<HTMLDialogElement>;
  onCancel: (event: Event) => void;
  onClose: () => void;
}

const FOCUSABLE = "a[href], button, input, select, textarea, summary, [tabindex]:not([tabindex='-1'])";

/** The dialog's controls that Tab can reach, in order. */
function tabStops(dialog: HTMLDialogElement): HTMLElement[] {
  return [...dialog.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (element) => !element.matches(":disabled") && element.getClientRects().length > 0,
  );
}

/** Keeps Tab and Shift+Tab inside the dialog. */
function trapTab(event: KeyboardEvent): void {
  const dialog = event.currentTarget as HTMLDialogElement;
  if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) return;
  const stops = tabStops(dialog);
  const first = stops[0];
  const last = stops.at(-1);
  if (!first || !last) return;
  const active = document.activeElement;
  const wrapTo = event.shiftKey
    ? active === first || active === dialog
      ? last
      : null
    : active === last
      ? first
      : null;
  if (!wrapTo) return;
  event.preventDefault();
  wrapTo.focus();
}

export function useModal(onEscape?: () => void): ModalProps {
  const ref = useRef<HTMLDialogElement>(null);
  const mounted = useRef(false);
  useLayoutEffect(() => {
    mounted.current = true;
    const element = ref.current;
    if (element && !element.open) element.showModal();
    element?.addEventListener("keydown", trapTab);
    const keeper = element ? keepFocusInside(element) : null;
    return () => {
      mounted.current = false;
      keeper?.disconnect();
      element?.removeEventListener("keydown", trapTab);
      element?.close();
      // The opener may leave in the same update that closes the dialog, after the focus went back to it.
      requestAnimationFrame(focusContentWhenLost);
    };
  }, []);
  return {
    ref,
    onCancel(event) {
      event.preventDefault();
      onEscape?.();
    },
    onClose() {
      const element = ref.current;
      if (mounted.current && element && !element.open) element.showModal();
    },
  };
}

/**
 * Keeps the focus in the dialog while its content changes: a control that had the focus and gives
 * way to the next screen (a purchase's Buy to its review), or turns disabled, would leave it on the
 * body.
 */
function keepFocusInside(dialog: HTMLDialogElement): MutationObserver {
  const keeper = new MutationObserver(() => {
    if (document.activeElement !== null && document.activeElement !== document.body) return;
    const topmost = [...document.querySelectorAll<HTMLDialogElement>("dialog[open]")].at(-1);
    if (topmost === dialog) tabStops(dialog)[0]?.focus({ preventScroll: true });
  });
  keeper.observe(dialog, { childList: true, subtree: true, attributes: true, attributeFilter: ["disabled"] });
  return keeper;
}

/**
 * Gives the focus back to the page when nothing holds it: to the first control of the dialog still
 * open beneath (the page behind it is inert), else to the shell's content area (the skip link's target).
 */
function focusContentWhenLost(): void {
  if (document.activeElement !== null && document.activeElement !== document.body) return;
  const beneath = [...document.querySelectorAll<HTMLDialogElement>("dialog[open]")].at(-1);
  const target = beneath ? tabStops(beneath)[0] : document.getElementById("main-content");
  target?.focus({ preventScroll: true });
}
