// One idea: its images, text, likes, the player's actions (like, report, edit, delete), the games
// made from it, the comments and the claims rail. Player-written text is shown as text only. Its reads
// run on action runners: another idea drops the read in flight, and each answer of the player's view
// drops the one before, so a stale answer never lands.

import { useEffect, useState } from "preact/hooks";
import { type ReportSubject, useViewParts } from "../../kit/view-parts";
import { PathImage } from "../../kit/ArtSlot";
import { GameCard } from "../../kit/GameCard";
import { GamesSkeleton, StoreState } from "../../kit/StoreStates";
import { useStoreServices } from "../../kit/store-services";
import { ClaimsRail } from "./ClaimsRail";
import { Comments } from "./IdeaComments";
import { EditDialog, DeleteDialog } from "./IdeaDialogs";
import { ideaClient } from "./idea-client";
import type { IdeaAction, IdeasReply, IdeaView } from "../../native/idea-records";
import { dateText, likesText, problemText, statusLabel } from "./idea-rules";
import { type Outcome, useLocalRunner } from "../../state/action-runner";

type OneIdea = Extract<IdeasReply, { kind: "one" }>;

interface Props {
  ideaId: string;
  onBoard(): void;
  onGame(id: string): void;
}

export function IdeaPage({ ideaId, onBoard, onGame }: Props) {
  const { client, connected, player } = useStoreServices();
  const [shown, setShown] = useState<OneIdea | null>(null);
  const [failed, setFailed] = useState(false);
  const [reloads, setReloads] = useState(0);
  // The page says what failed; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  useEffect(() => {
    window.scrollTo?.({ top: 0 });
    setShown(null);
    setFailed(false);
  }, [ideaId]);
  useEffect(() => {
    if (!connected) return;
    void runner
      .latest("idea", () => ideaClient(client).one(ideaId))
      .then((outcome) => {
        if (outcome.ok && outcome.value?.kind === "one" && outcome.value.idea.id === ideaId) setShown(outcome.value);
        else if (outcome.ok || "error" in outcome) setFailed(true);
      });
    return () => runner.drop("idea");
  }, [client, connected, ideaId, reloads]);

  if (shown === null) {
    if (failed)
      return (
        <StoreState
          title="This idea couldn’t load."
          body="It may have been removed, or the board is resting. Other ideas are still here."
        >
          <button type="button" class="button" onClick={onBoard}>
            Idea Board
          </button>
        </StoreState>
      );
    return <GamesSkeleton count={1} />;
  }
  return (
    <ShownIdea
      key={ideaId}
      reply={shown}
      player={player}
      onBoard={onBoard}
      onGame={onGame}
      onChanged={() => setReloads((n) => n + 1)}
    />
  );
}

/** The player's view of the idea: a read, a like or another action's answer replaces the one before. */
function usePlayerView(ideaId: string, player: string | null) {
  const { client } = useStoreServices();
  const [view, setView] = useState<IdeaView | null>(null);
  const runner = useLocalRunner({ failureText: () => null });
  const take = (next: IdeaView) => {
    if (next?.playerId !== player || next.ideaId !== ideaId) return;
    setView((before) => ({ ...next, viewer: next.viewer ?? before?.viewer ?? null }));
  };
  const dropAll = () => VIEW_KEYS.forEach(runner.drop);
  /** Asks for the view under `key`; a like drops the read in flight, whose answer is older. */
  async function ask(key: ViewKey, action: IdeaAction): Promise<Outcome<IdeaView>> {
    if (key === "like") runner.drop("read");
    const outcome = await runner.latest(key, () => ideaClient(client).act(player ?? "", ideaId, action));
    if (outcome.ok) take(outcome.value);
    return outcome;
  }
  useEffect(() => {
    dropAll();
    setView(null);
    if (player !== null) void ask("read", { kind: "read" });
  }, [client, ideaId, player]);
  /** Another action's answer, which is newer than the read or like in flight. */
  const answered = (next: IdeaView) => {
    dropAll();
    take(next);
  };
  return { view, setView, liking: runner.isPending("like"), ask, answered };
}

type ViewKey = "read" | "like";
const VIEW_KEYS: readonly ViewKey[] = ["read", "like"];

interface ShownProps {
  reply: OneIdea;
  player: string | null;
  onBoard(): void;
  onGame(id: string): void;
  onChanged(): void;
}

function ShownIdea({ reply, player, onBoard, onGame, onChanged }: ShownProps) {
  const { client, shell } = useStoreServices();
  const { idea } = reply;
  const { view, setView, liking, ask, answered } = usePlayerView(idea.id, player);
  const [note, setNote] = useState<string | null>(null);
  const [dialog, setDialog] = useState<"edit" | "delete" | null>(null);
  const likes = view ? view.likes : idea.likeCount;
  const liked = player !== null && (view?.liked ?? false);
  const viewer = view?.viewer ?? null;
  const Report = useViewParts().social.ReportDialog;
  const [reportSubject, setReportSubject] = useState<ReportSubject | null>(null);

  async function like(): Promise<void> {
    if (player === null) return shell.requestSignIn({ title: "Sign in to like this idea" });
    const choice = !liked;
    const before: IdeaView = view ?? {
      playerId: player,
      ideaId: idea.id,
      liked: !choice,
      likes: idea.likeCount,
      viewer: null,
    };
    const optimistic = {
      ...before,
      liked: choice,
      likes: Math.max(0, before.likes + (before.liked === choice ? 0 : choice ? 1 : -1)),
    };
    setView(optimistic);
    setNote(null);
    const outcome = await ask("like", { kind: "like", liked: choice });
    if (!outcome.ok && "error" in outcome) {
      setView(view);
      setNote(problemText(outcome.error, "Your like didn’t save. Try again."));
    }
  }

  function report(subject: ReportSubject, title: string): void {
    if (player === null) return shell.requestSignIn({ title });
    setReportSubject(subject);
  }

  // Every action answers with the player's view: taking it keeps the revision and the own claim current.
  const act = (action: IdeaAction) =>
    ideaClient(client)
      .act(player ?? "", idea.id, action)
      .then((next) => {
        answered(next);
        return next;
      });
  return (
    <article class="idea-page">
      <nav class="breadcrumb">
        <button type="button" class="text-link" onClick={onBoard}>
          Idea Board
        </button>
      </nav>
      <div class="idea-layout">
        <div class="idea-main">
          {idea.images.length > 0 ? (
            <div class="idea-images">
              {idea.images.map((path) => (
                <PathImage key={path} path={path} />
              ))}
            </div>
          ) : null}
          <h1 dir="auto">{idea.title}</h1>
          <p class="idea-meta">
            <span class="idea-status" data-status={idea.status}>
              {statusLabel(idea)}
            </span>{" "}
            <span class="idea-likes">{likesText(likes)}</span> · {idea.author ? <span>{idea.author} · </span> : null}
            <span>{dateText(idea.createdAt)}</span>
          </p>
          <div class="idea-pills">
            <button
              type="button"
              class="filter-chip"
              aria-pressed={player !== null ? liked : undefined}
              aria-label={`${liked ? "Liked" : "Like"} ${idea.title}, ${likesText(likes)}`}
              disabled={liking}
              onClick={() => void like()}
            >
              {liked ? "Liked" : "Like"} {likes.toLocaleString("en-US")}
            </button>
            <button
              type="button"
              class="filter-chip"
              onClick={() =>
                report({ kind: "idea", id: idea.id, label: "idea", excerpt: idea.title }, "Sign in to report this idea")
              }
            >
              Report
            </button>
            {player !== null && viewer?.canEdit && viewer.revision > 0 ? (
              <button type="button" class="filter-chip" onClick={() => setDialog("edit")}>
                Edit
              </button>
            ) : null}
            {player !== null && viewer?.canDelete ? (
              <button type="button" class="filter-chip" onClick={() => setDialog("delete")}>
                Delete
              </button>
            ) : null}
          </div>
          <p role="status" class="idea-note">
            {note}
          </p>
          <p class="idea-body" dir="auto">
            {idea.body}
          </p>
          {idea.tags.length > 0 ? (
            <ul class="idea-tags">
              {idea.tags.map((tag) => (
                <li key={tag} class="chip">
                  {tag}
                </li>
              ))}
            </ul>
          ) : null}
          {reply.made.length > 0 ? (
            <section aria-label="Made from this idea">
              <h2>Made from this idea</h2>
              <div class="idea-made">
                {reply.made.map((game) => (
                  <GameCard key={game.id} game={game} onOpen={() => onGame(game.id)} />
                ))}
              </div>
            </section>
          ) : null}
          <Comments
            idea={idea}
            comments={reply.comments}
            player={player}
            act={act}
            onChanged={onChanged}
            onReport={report}
          />
        </div>
        <ClaimsRail
          ideaId={idea.id}
          claims={reply.claims}
          viewer={viewer}
          player={player}
          act={act}
          onChanged={onChanged}
        />
      </div>
      {dialog === "edit" && viewer ? (
        <EditDialog
          idea={idea}
          revision={viewer.revision}
          act={act}
          onClose={() => setDialog(null)}
          onSaved={() => (setDialog(null), onChanged())}
        />
      ) : null}
      {dialog === "delete" ? (
        <DeleteDialog
          act={act}
          onClose={() => setDialog(null)}
          onDeleted={onBoard}
          onFailed={(error) => (
            setDialog(null),
            setNote(problemText(error, "The idea couldn’t be deleted. Try again."))
          )}
        />
      ) : null}
      {reportSubject ? <Report subject={reportSubject} onClose={() => setReportSubject(null)} /> : null}
    </article>
  );
}
