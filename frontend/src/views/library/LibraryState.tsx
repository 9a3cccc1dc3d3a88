// The framed states of the library and downloads pages: a heading, a sentence and at most one action.

export const RATE_LIMITED = {
  title: "Just a moment",
  body: "There were a lot of sign-ins in a short time. Orlume will try again automatically in a moment.",
};

interface Props {
  title: string;
  body: string;
  action?: string;
  onAction?(): void;
}

export function LibraryState({ title, body, action, onAction }: Props) {
  return (
    <div class="state-frame library-state">
      <h2>{title}</h2>
      <p>{body}</p>
      {action && onAction ? (
        <div class="actions">
          <button type="button" class="button button-primary" onClick={onAction}>
            {action}
          </button>
        </div>
      ) : null}
    </div>
  );
}
