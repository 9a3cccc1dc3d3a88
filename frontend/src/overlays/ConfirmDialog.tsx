// A modal confirmation: the cancel button takes the focus; Escape and cancel close it unless its
// action runs, and while it runs both buttons are disabled and the action button says so.

import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";

export const PLEASE_WAIT = "Please wait…";

interface Props {
  title: string;
  cancelLabel: string;
  confirmLabel: string;
  /** This dialog's action runs. */
  running: boolean;
  /** Some action runs (this one or another): the confirm button waits. */
  blocked?: boolean;
  onCancel: () => void;
  onConfirm: () => void;
  children: ComponentChildren;
}

export function ConfirmDialog(props: Props) {
  const { title, cancelLabel, confirmLabel, running, blocked, onCancel, onConfirm, children } = props;
  const dialog = useRef<HTMLDialogElement>(null);
  const cancelButton = useRef<HTMLButtonElement>(null);

  useLayoutEffect(() => {
    const element = dialog.current;
    if (!element) return;
    if (!element.open) element.showModal();
    cancelButton.current?.focus();
    return () => element.close();
  }, []);

  const onEscape = (event: Event) => {
    event.preventDefault();
    if (!running) onCancel();
  };

  return (
    <dialog ref={dialog} class="dialog dialog-confirm" aria-labelledby="confirm-title" onCancel={onEscape}>
      <h2 id="confirm-title">{title}</h2>
      {children}
      <div class="dialog-actions">
        <button ref={cancelButton} type="button" class="button" disabled={running} onClick={onCancel}>
          {cancelLabel}
        </button>
        <button type="button" class="button button-primary" disabled={running || blocked} onClick={onConfirm}>
          {running ? PLEASE_WAIT : confirmLabel}
        </button>
      </div>
    </dialog>
  );
}
