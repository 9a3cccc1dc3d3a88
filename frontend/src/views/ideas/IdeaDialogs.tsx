// The idea's edit and delete dialogs: modal, so focus moves in, stays and returns; Escape closes them
// unless their request is on its way.

import { useMemo, useState } from "preact/hooks";
import { useModal } from "../../kit/use-modal";
import type { Idea, IdeaAction } from "../../native/idea-records";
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
  const [saving, setSaving] = useState(false);
  const [note, setNote] = useState<string | null>(null);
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
    setSaving(true);
    setNote(null);
    act({ kind: "edit", ...change, key: keys.keyFor(JSON.stringify(change)) })
      .then(onSaved, (error) => setNote(problemText(error, "Your changes didn’t save. Try again.")))
      .finally(() => setSaving(false));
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
      {note ? <p role="alert">{note}</p> : null}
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
  const [deleting, setDeleting] = useState(false);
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
        onClick={() => {
          setDeleting(true);
          act({ kind: "delete", key: newKey() }).then(onDeleted, (error) => (setDeleting(false), onFailed(error)));
        }}
      >
        Delete idea
      </button>
    </dialog>
  );
}
