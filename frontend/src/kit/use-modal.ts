// A <dialog> shown modally for as long as its component is mounted. Escape runs `onEscape` instead of
// closing it, and a dialog the browser closes anyway (a repeated Escape) is shown again. Closing
// returns the focus to the element that had it (the browser's own rule); when that element is gone
// (the header's "Sign in" once signed in) the focus goes to the content area, never to the body.

import type { RefObject } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";

/** The props of the <dialog> element. */
export interface ModalProps {
  ref: RefObject<HTMLDialogElement>;
  onCancel: (event: Event) => void;
  onClose: () => void;
}

export function useModal(onEscape?: () => void): ModalProps {
  const ref = useRef<HTMLDialogElement>(null);
  const mounted = useRef(false);
  useLayoutEffect(() => {
    mounted.current = true;
    const element = ref.current;
    if (element && !element.open) element.showModal();
    return () => {
      mounted.current = false;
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

/** Gives the shell's content area (the skip link's target) the focus when nothing holds it. */
function focusContentWhenLost(): void {
  if (document.activeElement !== null && document.activeElement !== document.body) return;
  document.getElementById("main-content")?.focus({ preventScroll: true });
}
