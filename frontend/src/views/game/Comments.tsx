// Comments: the heading with the total and the sort, the composer, the list with nested replies,
// and paging.

import { useState } from "preact/hooks";
import { useLocalRunner } from "../../state/action-runner";
import { NativeError } from "../../client/native-error";
import type { Game } from "../../native/store-records";
import { releaseDateText } from "../../kit/game-texts";
import type { StoreServices } from "../../kit/store-services";
import { gameReads } from "./game-client";
import type { CommentsPage, GameComment } from "./game-records";
import type { ReportSubject } from "../../kit/view-parts";
import {
  canPost,
  characterCount,
  COMMENT_LIMIT,
  COMMENT_TYPING_LIMIT,
  commentExcerpt,
  groupedCount,
  isReportableComment,
  MAX_REPLY_DEPTH,
  plural,
  scoreText,
} from "./text-rules";
import { appendNew, useComments } from "./use-comments";

const POST_PROBLEMS: Readonly<Record<string, string>> = {
  sign_in_required: "Sign in with your Orlume account to continue.",
  rate_limited: "You’re going quickly. Try again in a minute.",
  forbidden: "This account can’t do that right now.",
  not_found: "This is no longer available.",
};
export const POST_FAILED_TEXT = "Your comment didn’t post. Try again.";

function postProblemText(error: unknown): string {
  const code = typeof error === "string" ? error : error instanceof NativeError ? error.code : null;
  return (code !== null && POST_PROBLEMS[code]) || POST_FAILED_TEXT;
}

interface Props {
  game: Game;
  first: CommentsPage | null;
  services: StoreServices;
  report(subject: ReportSubject, signInTitle: string): void;
}

export function Comments({ game, first, services, report }: Props) {
  const comments = useComments(services, game.id, first);
  const { state } = comments;
  return (
    <section class="game-section comments" aria-label="Comments">
      <div class="section-heading">
        <h2>Comments{state.total > 0 ? ` · ${groupedCount(state.total)}` : ""}</h2>
        {state.total > 1 ? (
          <div class="game-comment-sort" role="group" aria-label="Sort comments">
            {(["new", "top"] as const).map((sort) => (
              <button
                type="button"
                key={sort}
                class="button"
                aria-pressed={state.sort === sort}
                onClick={() => state.sort !== sort && comments.sortBy(sort)}
              >
                {sort === "new" ? "Newest" : "Top"}
              </button>
            ))}
          </div>
        ) : null}
      </div>
      <Composer game={game} services={services} onPosted={comments.reloadNewest} />
      {state.items === null ? (
        state.failed ? (
          <div class="comments-failed" role="alert">
            <p>Comments couldn’t load.</p>
            <button type="button" class="button" disabled={state.loading} onClick={comments.reload}>
              Try again
            </button>
          </div>
        ) : null
      ) : (
        <>
          {state.items.length === 0 ? (
            <p class="comments-empty">No comments yet.</p>
          ) : (
            <CommentList game={game} items={state.items} depth={1} services={services} report={report} />
          )}
          {state.failed ? <p role="alert">More comments couldn’t load.</p> : null}
          {state.cursor !== null ? (
            <button type="button" class="button" disabled={state.loading} onClick={comments.more}>
              {state.loading ? "Loading…" : "Show more comments"}
            </button>
          ) : null}
        </>
      )}
    </section>
  );
}

function Composer({ game, services, onPosted }: { game: Game; services: StoreServices; onPosted(): void }) {
  const { client, player, shell, snapshot } = services;
  const [text, setText] = useState("");
  // The composer's note says what happened; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const posting = runner.isPending("post");
  const [note, setNote] = useState<string | null>(null);
  // One key per text: sending the same text again after a failure cannot post it twice.
  const [key, setKey] = useState<{ text: string; key: string } | null>(null);

  if (player === null) {
    return (
      <div class="game-comment-composer">
        <p>Join the conversation. Sign in with your Orlume account to comment.</p>
        <button
          type="button"
          class="button"
          onClick={() => shell.requestSignIn({ title: "Sign in to join the conversation" })}
        >
          Sign in
        </button>
      </div>
    );
  }
  const count = characterCount(text);
  const name = snapshot.account.player?.name || "Player";

  async function post(): Promise<void> {
    if (player === null) return;
    const body = text.trim();
    const sent = key?.text === body ? key : { text: body, key: crypto.randomUUID() };
    setKey(sent);
    setNote(null);
    const outcome = await runner.run("post", () =>
      client.gamePage(player, game.id, { kind: "comment", body, key: sent.key }),
    );
    if (outcome.ok) {
      setText("");
      setKey(null);
      setNote("Posted.");
      onPosted();
    } else if ("error" in outcome) setNote(postProblemText(outcome.error));
  }

  return (
    <div class="game-comment-composer">
      <textarea
        aria-label="Your comment"
        placeholder="Share what you think of this game"
        maxLength={COMMENT_TYPING_LIMIT}
        value={text}
        onInput={(event) => setText((event.currentTarget as HTMLTextAreaElement).value)}
      />
      <div class="game-composer-foot">
        <span class={`game-comment-count ${count > COMMENT_LIMIT ? "is-error" : ""}`}>
          {count}/{COMMENT_LIMIT}
        </span>
        <p class="composer-status" role="status">
          {note ?? `Comment as ${name}. Keep it kind and follow the community standards.`}
        </p>
        <button
          type="button"
          class="button button-primary"
          disabled={posting || !canPost(text)}
          onClick={() => void post()}
        >
          {posting ? "Posting…" : "Post comment"}
        </button>
      </div>
    </div>
  );
}

interface ListProps {
  game: Game;
  items: readonly GameComment[];
  depth: number;
  services: StoreServices;
  report(subject: ReportSubject, signInTitle: string): void;
}

function CommentList({ items, ...rest }: ListProps) {
  return (
    <ol class="game-comment-list">
      {items.map((comment) => (
        <CommentItem key={comment.id} comment={comment} {...rest} />
      ))}
    </ol>
  );
}

interface Replies {
  readonly items: GameComment[];
  readonly cursor: string | null;
  readonly shown: boolean;
  readonly loading: boolean;
  readonly failed: boolean;
}

function CommentItem({ comment, game, depth, services, report }: Omit<ListProps, "items"> & { comment: GameComment }) {
  const [replies, setReplies] = useState<Replies>({
    items: [],
    cursor: null,
    shown: false,
    loading: false,
    failed: false,
  });
  const author = comment.author ?? "Player";

  function load(cursor: string | null): void {
    setReplies((old) => ({ ...old, loading: true, failed: false }));
    gameReads(services.client)
      .comments(game.id, { sort: "new", parent: comment.id, cursor }, services.player)
      .then(
        (page) =>
          setReplies((old) => ({
            items: appendNew(cursor === null ? [] : old.items, page.items),
            cursor: page.nextCursor,
            shown: true,
            loading: false,
            failed: false,
          })),
        () => setReplies((old) => ({ ...old, loading: false, failed: true })),
      );
  }

  const reportComment = () =>
    report(
      { kind: "comment", id: comment.id, label: "comment", excerpt: commentExcerpt(author, comment.body ?? "") },
      "Sign in to report this comment",
    );

  return (
    <li class="comment" data-depth={depth}>
      <p class="game-comment-meta">
        {comment.body !== null ? <span class="game-comment-author">{author}</span> : null}
        <span>{releaseDateText(comment.createdAt)}</span>
        {comment.edited ? <span>Edited</span> : null}
        {comment.score !== 0 ? <span>{scoreText(comment.score)}</span> : null}
      </p>
      <p class="game-comment-body creator-text">{comment.body ?? "This comment isn’t available."}</p>
      <div class="game-comment-actions">
        {comment.replyCount > 0 && !replies.shown && depth < MAX_REPLY_DEPTH ? (
          <button type="button" class="text-link" disabled={replies.loading} onClick={() => load(null)}>
            {replies.loading ? "Loading…" : `View ${plural(comment.replyCount, "reply", "replies")}`}
          </button>
        ) : null}
        {replies.shown ? (
          <button type="button" class="text-link" onClick={() => setReplies((old) => ({ ...old, shown: false }))}>
            Hide replies
          </button>
        ) : null}
        {comment.body !== null && isReportableComment(comment.id) ? (
          <button type="button" class="text-link" aria-label={`Report comment by ${author}`} onClick={reportComment}>
            Report
          </button>
        ) : null}
      </div>
      {replies.failed ? <p role="alert">Replies couldn’t load.</p> : null}
      {replies.shown ? (
        <>
          <CommentList game={game} items={replies.items} depth={depth + 1} services={services} report={report} />
          {replies.cursor !== null ? (
            <button type="button" class="text-link" disabled={replies.loading} onClick={() => load(replies.cursor)}>
              {replies.loading ? "Loading…" : "More replies"}
            </button>
          ) : null}
        </>
      ) : null}
    </li>
  );
}
