// The store's list states: the loading skeleton with its hidden status, and the framed empty or
// failed states with one action.

import type { ComponentChildren } from "preact";
import { ILLUSTRATIONS } from "../design/illustrations";

export const LOADING_GAMES_TEXT = "Loading Orlume’s games.";

export function GamesSkeleton({ count = 8 }: { count?: number }) {
  return (
    <div class="games-skeleton" aria-busy="true">
      <span class="visually-hidden" role="status">
        {LOADING_GAMES_TEXT}
      </span>
      {Array.from({ length: count }, (_, index) => (
        <span class="skeleton-card" key={index} aria-hidden="true">
          <span class="skeleton-art" />
          <span class="skeleton-line" />
          <span class="skeleton-line skeleton-line-short" />
        </span>
      ))}
    </div>
  );
}

export function StoreState({ title, body, children }: { title: string; body: string; children?: ComponentChildren }) {
  return (
    <div class="store-state state-frame">
      <img class="state-illustration" src={ILLUSTRATIONS.emptyState} width={72} height={72} alt="" />
      <h2>{title}</h2>
      <p>{body}</p>
      {children ? <div class="actions">{children}</div> : null}
    </div>
  );
}

export function LinkButton({
  onClick,
  disabled,
  children,
}: {
  onClick(): void;
  disabled?: boolean;
  children: ComponentChildren;
}) {
  return (
    <button type="button" class="text-link" onClick={onClick} disabled={disabled}>
      {children}
    </button>
  );
}

/** A failed catalogue read, with "Try again" while a load can start. */
export function CatalogueAlert({
  title,
  body,
  disabled,
  onRetry,
}: {
  title: string;
  body: string;
  disabled: boolean;
  onRetry(): void;
}) {
  return (
    <div class="notice notice-error" role="alert">
      <p>
        <strong>{title}</strong> {body}
      </p>
      <LinkButton onClick={onRetry} disabled={disabled}>
        Try again
      </LinkButton>
    </div>
  );
}
