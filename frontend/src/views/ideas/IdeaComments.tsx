// The comments of an idea: the composer, each comment with its author and date, the player's own
// comments deletable, others reportable.

import { useMemo, useState } from "preact/hooks";
import { useLocalRunner } from "../../state/action-runner";
import type { ReportSubject } from "../../kit/view-parts";
import { useStoreServices } from "../../kit/store-services";
import type { Idea, IdeaAction, IdeaComment } from "../../native/idea-records";
import { COMMENT_LIMIT, BODY_LIMIT, characters, dateText, keyKeeper, problemText } from "./idea-rules";

const EXCERPT = 120;

interface Props {
  idea: Idea;
  comments: readonly IdeaComment[];
  player: string | null;
  act(action: IdeaAction): Promise<unknown>;
  onChanged(): void;
  onReport(subject: ReportSubject, signInTitle: string): void;
}

export function Comments({ idea, comments, player, act, onChanged, onReport }: Props) {
  const { snapshot, shell } = useStoreServices();
  const name = snapshot.account.player?.name ?? null;
  const [deleting, setDeleting] = useState<string | null>(null);
  const [alert, setAlert] = useState<string | null>(null);
  const heading = idea.commentCount === 1 ? "1 comment" : `${idea.commentCount.toLocaleString("en-US")} comments`;

  function remove(comment: IdeaComment): void {
    setDeleting(comment.id);
    setAlert(null);
    act({ kind: "delete_comment", commentId: comment.id })
      .then(onChanged, (error) => setAlert(problemText(error, "Your comment wasn’t deleted. Try again.")))
      .finally(() => setDeleting(null));
  }

  return (
    <section class="idea-comments" aria-label="Comments">
      <h2>{heading}</h2>
      {name === null ? (
        <div class="comment-sign-in">
          <p>Join the conversation. Sign in with your Orlume account to comment.</p>
          <button
            type="button"
            class="button"
            onClick={() => shell.requestSignIn({ title: "Sign in to join the conversation" })}
          >
            Sign in
          </button>
        </div>
      ) : (
        <Composer name={name} player={player} act={act} onPosted={onChanged} />
      )}
      {alert ? <p role="alert">{alert}</p> : null}
      {comments.length === 0 ? <p class="comments-none">No comments yet.</p> : null}
      <ul class="idea-comment-list">
        {comments.map((comment) => {
          const author = comment.author ?? "A player";
          const mine = player !== null && comment.authorId === player;
          const excerpt = `Comment by ${author}: “${[...comment.body].slice(0, EXCERPT).join("")}${characters(comment.body) > EXCERPT ? "…" : ""}”`;
          return (
            <li key={comment.id} class="comment">
              <p class="idea-comment-meta">
                {author} · {dateText(comment.createdAt)}
              </p>
              <p class="idea-comment-body" dir="auto">
                {comment.body}
              </p>
              {mine ? (
                <button
                  type="button"
                  class="text-link"
                  disabled={deleting === comment.id}
                  onClick={() => remove(comment)}
                >
                  {deleting === comment.id ? "Deleting…" : "Delete"}
                </button>
              ) : (
                <button
                  type="button"
                  class="text-link"
                  aria-label={`Report comment by ${author}`}
                  onClick={() =>
                    onReport(
                      { kind: "idea_comment", id: comment.id, label: "comment", excerpt },
                      "Sign in to report this comment",
                    )
                  }
                >
                  Report
                </button>
              )}
            </li>
          );
        })}
      </ul>
    </section>
  );
}

function Composer({
  name,
  player,
  act,
  onPosted,
}: {
  name: string;
  player: string | null;
  act(action: IdeaAction): Promise<unknown>;
  onPosted(): void;
}) {
  const [text, setText] = useState("");
  // The composer's note says what happened; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const posting = runner.isPending("post");
  const [note, setNote] = useState<string | null>(null);
  const keys = useMemo(keyKeeper, []);
  const count = characters(text);
  const canPost = text.trim() !== "" && count <= COMMENT_LIMIT && !posting;

  async function post(): Promise<void> {
    if (!canPost) return;
    if (player === null) return setNote(problemText("sign_in_required", ""));
    const body = text.trim();
    setNote(null);
    const outcome = await runner.run("post", () => act({ kind: "comment", body, key: keys.keyFor(body) }));
    if (outcome.ok) {
      keys.drop();
      setText("");
      setNote("Posted.");
      onPosted();
    } else if ("error" in outcome) setNote(problemText(outcome.error, "Your comment didn’t post. Try again."));
  }

  return (
    <form
      class="idea-comment-composer"
      onSubmit={(event) => {
        event.preventDefault();
        void post();
      }}
    >
      <textarea
        rows={3}
        aria-label="Your comment"
        placeholder="What would make this game great? Ideas, details, a name for it…"
        maxLength={BODY_LIMIT}
        value={text}
        onInput={(event) => setText(event.currentTarget.value)}
      />
      <span class="idea-counter" data-error={count > COMMENT_LIMIT}>
        {count}/{COMMENT_LIMIT}
      </span>
      <p class="composer-status" aria-live="polite">
        {note ?? `Comment as ${name}. Keep it kind and follow the community standards.`}
      </p>
      <button type="submit" class="button button-primary" disabled={!canPost}>
        {posting ? "Posting…" : "Post comment"}
      </button>
    </form>
  );
}
