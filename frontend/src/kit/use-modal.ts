// A <dialog> shown modally for as long as its component is mounted. Escape runs `onEscape` instead of
// closing it, and a dialog the browser closes anyway (a repeated Escape) is shown again.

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
