// Posting an idea: title, description, up to four images uploaded as they are chosen, categories.
// The unfinished idea is kept in the session's storage; a post key is kept across retries that may
// have reached the board.

import { useEffect, useRef, useState } from "preact/hooks";
import { useLocalRunner } from "../../state/action-runner";
import { StoreState } from "../../kit/StoreStates";
import { useStoreServices } from "../../kit/store-services";
import { ideaClient } from "./idea-client";
import {
  BODY_LIMIT,
  CATEGORIES,
  IMAGE_BYTES,
  IMAGE_LIMIT,
  IMAGE_LIMIT_NOTE,
  IMAGE_TYPES,
  IMAGES_UNAVAILABLE,
  TAG_LIMIT,
  TITLE_LIMIT,
  characters,
  newKey,
  problemCode,
  problemText,
  readDraft,
  storeDraft,
  titleFits,
  type Draft,
} from "./idea-rules";

interface Thumbnail {
  readonly id: string;
  readonly source: string;
  /** "reading" from the choice until its file is read: it holds its place among the images at once. */
  readonly state: "reading" | "uploading" | "ready" | "failed";
  readonly imageId: string | null;
}

const SIGN_IN_TITLE = "Sign in to post an idea";

export function PostPage({ onBoard, onPosted }: { onBoard(): void; onPosted(id: string): void }) {
  const { connected, player, shell } = useStoreServices();
  useEffect(() => window.scrollTo?.({ top: 0 }), []);
  const breadcrumb = (
    <nav class="breadcrumb">
      <button type="button" class="text-link" onClick={onBoard}>
        Idea Board
      </button>
    </nav>
  );
  if (!connected || player === null)
    return (
      <div class="idea-post">
        {breadcrumb}
        <h1>Post an idea</h1>
        <StoreState
          title="Sign in to post an idea"
          body="Ideas are posted from your Orlume account. You can read and browse the board without one."
        >
          <button
            type="button"
            class="button button-primary"
            onClick={() => shell.requestSignIn({ title: SIGN_IN_TITLE })}
          >
            Sign in
          </button>
          <button type="button" class="button" onClick={onBoard}>
            Back to ideas
          </button>
        </StoreState>
      </div>
    );
  return (
    <div class="idea-post">
      {breadcrumb}
      <h1>Post an idea</h1>
      <p class="ideas-lead">
        Describe a game you wish existed. Players like the ideas they want most, and creators can claim one and make it.
      </p>
      <PostForm player={player} onBoard={onBoard} onPosted={onPosted} />
    </div>
  );
}

function PostForm({ player, onBoard, onPosted }: { player: string; onBoard(): void; onPosted(id: string): void }) {
  const { client, shell } = useStoreServices();
  const ideas = ideaClient(client);
  const [draft, setDraft] = useState<Draft>(() => readDraft());
  const [thumbnails, setThumbnails] = useState<readonly Thumbnail[]>([]);
  const [imagesOff, setImagesOff] = useState(false);
  const [note, setNote] = useState<string | null>(null);
  // The form's note says what failed; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const posting = runner.isPending("post");
  const postKey = useRef<string | null>(null);
  const chooser = useRef<HTMLInputElement>(null);

  const change = (next: Partial<Draft>) =>
    setDraft((before) => {
      const after = { ...before, ...next };
      storeDraft(after);
      return after;
    });
  const setThumbnail = (id: string, next: Partial<Thumbnail>) =>
    setThumbnails((all) => all.map((thumbnail) => (thumbnail.id === id ? { ...thumbnail, ...next } : thumbnail)));

  const drop = (id: string) => setThumbnails((all) => all.filter((thumbnail) => thumbnail.id !== id));
  // The images chosen so far, read or not: two quick choices must not both count from the same number.
  const chosen = useRef(0);
  chosen.current = thumbnails.length;

  function upload(file: File, id: string): void {
    const reader = new FileReader();
    reader.onerror = () => {
      drop(id);
      setNote("That image couldn’t be read. Try another.");
    };
    reader.onload = () => {
      const url = typeof reader.result === "string" ? reader.result : "";
      setThumbnail(id, { source: url, state: "uploading" });
      ideas.board(player, { kind: "image", contentType: file.type, data: url.slice(url.indexOf(",") + 1) }).then(
        (reply) =>
          setThumbnail(id, reply?.kind === "image" ? { state: "ready", imageId: reply.imageId } : { state: "failed" }),
        (error) => {
          if (problemCode(error) !== "images_unavailable") return setThumbnail(id, { state: "failed" });
          setImagesOff(true);
          drop(id);
          setNote(IMAGES_UNAVAILABLE);
        },
      );
    };
    reader.readAsDataURL(file);
  }

  function choose(files: readonly File[]): void {
    setNote(null);
    const acceptable = files.filter(
      (file) => (IMAGE_TYPES as readonly string[]).includes(file.type) && file.size <= IMAGE_BYTES,
    );
    const kept = acceptable.slice(0, Math.max(0, IMAGE_LIMIT - chosen.current));
    if (kept.length < files.length) setNote(IMAGE_LIMIT_NOTE);
    const places = kept.map((file) => ({ file, id: crypto.randomUUID() }));
    chosen.current += places.length;
    setThumbnails((all) => [
      ...all,
      ...places.map(({ id }): Thumbnail => ({ id, source: "", state: "reading", imageId: null })),
    ]);
    for (const { file, id } of places) upload(file, id);
  }

  const uploading = thumbnails.some((thumbnail) => thumbnail.state === "reading" || thumbnail.state === "uploading");
  const canPost = titleFits(draft.title) && characters(draft.body) <= BODY_LIMIT && !uploading && !posting;

  async function post(): Promise<void> {
    if (!canPost) return;
    postKey.current ??= newKey();
    setNote(null);
    const action = {
      kind: "post" as const,
      title: draft.title.trim(),
      body: draft.body.trim(),
      tags: [...draft.tags],
      imageIds: thumbnails.flatMap((thumbnail) =>
        thumbnail.state === "ready" && thumbnail.imageId ? [thumbnail.imageId] : [],
      ),
      key: postKey.current,
    };
    const outcome = await runner.run("post", async () => {
      const reply = await ideas.board(player, action);
      if (reply?.kind !== "posted") throw "invalid_response";
      return reply.ideaId;
    });
    if (outcome.ok) {
      storeDraft({ title: "", body: "", tags: [] });
      onPosted(outcome.value);
    } else if ("error" in outcome) {
      const code = problemCode(outcome.error);
      if (code !== "unavailable") postKey.current = null;
      if (code === "sign_in_required") shell.requestSignIn({ title: SIGN_IN_TITLE });
      setNote(problemText(outcome.error, "Your idea didn’t post. Try again."));
    }
  }

  return (
    <form
      class="idea-form"
      onSubmit={(event) => {
        event.preventDefault();
        void post();
      }}
    >
      <label>
        Title
        <input
          placeholder="A cozy co-op lighthouse game"
          maxLength={TITLE_LIMIT}
          value={draft.title}
          onInput={(event) => change({ title: event.currentTarget.value })}
        />
        <span class="idea-counter">
          {characters(draft.title)}/{TITLE_LIMIT}
        </span>
      </label>
      <label>
        Describe the game you wish existed
        <textarea
          rows={8}
          placeholder="Brain dump it. What do you do, what makes it fun, who would you play it with?"
          maxLength={BODY_LIMIT}
          value={draft.body}
          onInput={(event) => change({ body: event.currentTarget.value })}
        />
        <span class="idea-counter">
          {characters(draft.body)}/{BODY_LIMIT}
        </span>
      </label>
      {imagesOff ? null : (
        <fieldset class="idea-images-field">
          <legend>
            Images <span>(optional, up to {IMAGE_LIMIT})</span>
          </legend>
          <ul class="idea-thumbnails">
            {thumbnails.map((thumbnail) => (
              <li key={thumbnail.id} data-state={thumbnail.state}>
                {thumbnail.source ? <img src={thumbnail.source} alt="" /> : null}
                <button type="button" aria-label="Remove image" onClick={() => drop(thumbnail.id)}>
                  ×
                </button>
              </li>
            ))}
          </ul>
          <input
            ref={chooser}
            type="file"
            hidden
            multiple
            accept={IMAGE_TYPES.join(",")}
            aria-label="Choose images"
            onChange={(event) => {
              choose([...(event.currentTarget.files ?? [])]);
              event.currentTarget.value = "";
            }}
          />
          {thumbnails.length < IMAGE_LIMIT ? (
            <button type="button" class="button" onClick={() => chooser.current?.click()}>
              {thumbnails.length === 0 ? "Add images" : "Add"}
            </button>
          ) : null}
        </fieldset>
      )}
      <fieldset class="idea-categories">
        <legend>
          Categories <span>(optional)</span>
        </legend>
        {CATEGORIES.map((category) => {
          const chosen = draft.tags.includes(category);
          return (
            <button
              key={category}
              type="button"
              class="filter-chip"
              aria-pressed={chosen}
              disabled={!chosen && draft.tags.length >= TAG_LIMIT}
              onClick={() =>
                change({ tags: chosen ? draft.tags.filter((tag) => tag !== category) : [...draft.tags, category] })
              }
            >
              {category}
            </button>
          );
        })}
      </fieldset>
      <p role="status" class="idea-note">
        {note}
      </p>
      <button type="button" class="button" onClick={onBoard}>
        Cancel
      </button>
      <button type="submit" class="button button-primary" disabled={!canPost}>
        {posting ? "Posting…" : uploading ? "Uploading images…" : "Post idea"}
      </button>
    </form>
  );
}
