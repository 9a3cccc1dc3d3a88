// The idea's edit and delete dialogs: modal, so focus moves in, stays and returns; Escape closes them
// unless their request is on its way on the dialog's action runner.

import { useMemo, useState } from "preact/hooks";
import { useModal } from "../../kit/use-modal";
import type { Idea, IdeaAction } from "../../native/idea-records";
import { useLocalRunner } from "../../state/action-runner";
import { BODY_LIMIT, TITLE_LIMIT, characters, keyKeeper, newKey, problemText, titleFits } from "./idea-rules";

export function EditDialog({
  idea,
  revision,
  act,
  onClose,
  onSaved,
}: {
  idea: Idea;
  revision: number;
  act(action: IdeaAction): Promise<unknown>;
  onClose(): void;
  onSaved(): void;
}) {
  const [title, setTitle] = useState(idea.title);
  const [body, setBody] = useState(idea.body);
  const runner = useLocalRunner({ failureText: (error) => problemText(error, "Your changes didn’t save. Try again.") });
  const saving = runner.isPending("edit");
  const keys = useMemo(keyKeeper, []);

  const modal = useModal(() => {
    if (!saving) onClose();
  });

  function save(): void {
    if (characters(body) > BODY_LIMIT) return;
    const change = {
      title: title.trim() === idea.title ? null : title,
      body: body.trim() === idea.body ? null : body,
      expectedRevision: revision,
    };
    void runner
      .run("edit", () => act({ kind: "edit", ...change, key: keys.keyFor(JSON.stringify(change)) }))
      .then((outcome) => outcome.ok && onSaved());
  }

  return (
    <dialog {...modal} class="dialog idea-dialog" aria-label="Edit your idea">
      <h2>Edit your idea</h2>
      <label>
        Title
        <input value={title} maxLength={TITLE_LIMIT} onInput={(event) => setTitle(event.currentTarget.value)} />
        <span class="idea-counter">
          {characters(title)}/{TITLE_LIMIT}
        </span>
      </label>
      <label>
        Describe the game you wish existed
        <textarea
          rows={8}
          value={body}
          maxLength={BODY_LIMIT}
          onInput={(event) => setBody(event.currentTarget.value)}
        />
        <span class="idea-counter">
          {characters(body)}/{BODY_LIMIT}
        </span>
      </label>
      <p>You can edit until someone claims the idea.</p>
      {runner.error ? <p role="alert">{runner.error}</p> : null}
      <button type="button" class="button" onClick={onClose}>
        Cancel
      </button>
      <button type="button" class="button button-primary" disabled={saving || !titleFits(title)} onClick={save}>
        {saving ? "Saving…" : "Save changes"}
      </button>
    </dialog>
  );
}

export function DeleteDialog({
  act,
  onClose,
  onDeleted,
  onFailed,
}: {
  act(action: IdeaAction): Promise<unknown>;
  onClose(): void;
  onDeleted(): void;
  onFailed(error: unknown): void;
}) {
  // The page says what failed; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const deleting = runner.isPending("delete");
  const modal = useModal(() => {
    if (!deleting) onClose();
  });
  return (
    <dialog {...modal} class="dialog idea-dialog" role="alertdialog" aria-label="Delete this idea?">
      <h2>Delete this idea?</h2>
      <p>It disappears from the Idea Board. This can’t be undone.</p>
      <button type="button" class="button" disabled={deleting} onClick={onClose}>
        Cancel
      </button>
      <button
        type="button"
        class="button button-danger"
        disabled={deleting}
        onClick={() =>
          void runner
            .run("delete", () => act({ kind: "delete", key: newKey() }))
            .then((outcome) => {
              if (outcome.ok) onDeleted();
              else if ("error" in outcome) onFailed(outcome.error);
            })
        }
      >
        Delete idea
      </button>
    </dialog>
  );
}
