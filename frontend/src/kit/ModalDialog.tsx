// A modal dialog frame labelled by its heading, with an optional close button.
// While busy, the close button is disabled and Escape does nothing.

import type { ComponentChildren } from "preact";
import { X } from "lucide-preact";
import { useMemo } from "preact/hooks";
import { useModal } from "./use-modal";

interface Props {
  title: string;
  onClose?: () => void;
  busy?: boolean;
  extraClass?: string;
  children: ComponentChildren;
}

export function ModalDialog({ title, onClose, busy = false, extraClass, children }: Props) {
  const headingId = useMemo(() => `modal-dialog-${Math.random().toString(36).slice(2, 10)}`, []);
  const modal = useModal(() => {
    if (!busy) onClose?.();
  });
  return (
    <dialog
      {...modal}
      class={["dialog", "social-dialog", extraClass].filter(Boolean).join(" ")}
      aria-labelledby={headingId}
    >
      <div class="social-dialog-head">
        <h2 id={headingId}>{title}</h2>
        {onClose ? (
          <button type="button" class="icon-button" aria-label="Close" disabled={busy} onClick={onClose}>
            <X size={18} aria-hidden="true" />
          </button>
        ) : null}
      </div>
      {children}
    </dialog>
  );
}
