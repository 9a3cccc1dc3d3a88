// Small pieces every social page repeats: the page heading, an empty state, an error notice with its
// dismiss button, a confirmation in the dialog frame and a player row.

import type { ComponentChildren } from "preact";
import type { Presence, SocialPlayer } from "../../../native/social-records";
import { Avatar } from "./Avatar";
import { ModalDialog } from "../../../kit/ModalDialog";

export function PageHead({ title, lead, children }: { title: string; lead: string; children?: ComponentChildren }) {
  return (
    <header class="social-head">
      <div>
        <h1>{title}</h1>
        <p>{lead}</p>
      </div>
      {children ? <div class="social-head-actions">{children}</div> : null}
    </header>
  );
}

export function EmptyState({ title, text, children }: { title: string; text: string; children?: ComponentChildren }) {
  return (
    <div class="social-empty">
      <h3>{title}</h3>
      <p>{text}</p>
      {children ? <div class="actions">{children}</div> : null}
    </div>
  );
}

export function ErrorNotice({ text, onDismiss }: { text: string | null; onDismiss: () => void }) {
  if (!text) return null;
  return (
    <div class="notice notice-error" role="alert">
      <p>{text}</p>
      <button type="button" class="button" onClick={onDismiss}>
        Dismiss error
      </button>
    </div>
  );
}

export function AlertLine({ text }: { text: string | null | undefined }) {
  return text ? (
    <p class="social-alert" role="alert">
      {text}
    </p>
  ) : null;
}

interface ConfirmProps {
  title: string;
  text: string;
  confirmLabel: string;
  busy: boolean;
  confirmDisabled?: boolean;
  onCancel: () => void;
  onConfirm: () => void;
  children?: ComponentChildren;
}

export function ConfirmStep({
  title,
  text,
  confirmLabel,
  busy,
  confirmDisabled = false,
  onCancel,
  onConfirm,
  children,
}: ConfirmProps) {
  return (
    <ModalDialog title={title} busy={busy} onClose={onCancel} extraClass="dialog-confirm">
      <p>{text}</p>
      {children}
      <div class="dialog-actions">
        <button type="button" class="button" disabled={busy} onClick={onCancel}>
          Cancel
        </button>
        <button type="button" class="button button-primary" disabled={busy || confirmDisabled} onClick={onConfirm}>
          {confirmLabel}
        </button>
      </div>
    </ModalDialog>
  );
}

/** A titled list of people rows. */
export function PeopleSection({
  label,
  heading = label,
  children,
}: {
  label: string;
  heading?: string;
  children: ComponentChildren;
}) {
  return (
    <section class="social-section" aria-label={label}>
      <h2>{heading}</h2>
      <ul class="social-person-list">{children}</ul>
    </section>
  );
}

/** A row of a person: avatar, name, a detail line, then the row's own controls. */
export function PersonRow({
  player,
  name,
  presence,
  detail,
  detailClass,
  onOpen,
  openLabel,
  children,
}: {
  player: SocialPlayer;
  /** Shown instead of the display name ("You"). */
  name?: string;
  presence?: Presence | null;
  detail?: string | null;
  detailClass?: string;
  onOpen?: () => void;
  openLabel?: string;
  children?: ComponentChildren;
}) {
  const body = (
    <>
      <Avatar player={player} presence={presence} />
      <span class="social-person-text">
        <span class="social-person-name">{name ?? player.displayName}</span>
        {detail ? <span class={["social-person-detail", detailClass].filter(Boolean).join(" ")}>{detail}</span> : null}
      </span>
    </>
  );
  return (
    <li class="social-person-row">
      {onOpen ? (
        <button type="button" class="social-person-open" aria-label={openLabel} onClick={onOpen}>
          {body}
        </button>
      ) : (
        <span class="social-person-open">{body}</span>
      )}
      {children ? <span class="social-person-actions">{children}</span> : null}
    </li>
  );
}
