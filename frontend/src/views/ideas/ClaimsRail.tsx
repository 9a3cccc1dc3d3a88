// The claims beside an idea: who is making it and the time left on each claim, the player's own
// claim with linking and releasing, and the game picker. Countdowns follow the clock.

import { useEffect, useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import type { Game } from "../../native/store-records";
import { ModalDialog } from "../../kit/ModalDialog";
import { useStoreServices } from "../../kit/store-services";
import { useLocalRunner } from "../../state/action-runner";
import { ideaClient } from "./idea-client";
import type { IdeaAction, IdeaClaim, Viewer } from "../../native/idea-records";
import { CLAIM_DAYS, CLAIM_LIMIT, countdown, isRunning, problemText } from "./idea-rules";

const SHOWN_PAST = 3;

type ClaimAction = "claim" | "release" | "link";
const FAILURES: Record<ClaimAction, string> = {
  claim: "The idea couldn’t be claimed. Try again.",
  release: "The claim couldn’t be released. Try again.",
  link: "The game couldn’t be linked. Try again.",
};

/** The current time, renewed every half minute so countdowns move. */
function useNow(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), 30_000);
    return () => clearInterval(timer);
  }, []);
  return now;
}

interface Props {
  ideaId: string;
  claims: readonly IdeaClaim[];
  viewer: Viewer | null;
  player: string | null;
  /** Sends an action on the idea; the page takes the view it answers with. */
  act(action: IdeaAction): Promise<unknown>;
  onChanged(): void;
}

export function ClaimsRail({ ideaId, claims, viewer, player, act, onChanged }: Props) {
  const { shell } = useStoreServices();
  const now = useNow();
  const runner = useLocalRunner(
    { failureText: (error, key) => problemText(error, FAILURES[key as ClaimAction]) },
    { oneAtATime: true },
  );
  const busy = runner.busyId !== null;
  const [picker, setPicker] = useState<"link" | "claim" | null>(null);
  const running = claims.filter((claim) => isRunning(claim, now));
  const past = claims.filter((claim) => !isRunning(claim, now)).slice(0, SHOWN_PAST);
  const own = running.find((claim) => claim.id === viewer?.ownClaimId) ?? null;

  /** Each action runs under its own key, so only its own button says it is running. */
  async function run(key: ClaimAction, action: IdeaAction): Promise<void> {
    if (player === null) return;
    const outcome = await runner.run(key, () => act(action));
    if (!outcome.ok) return;
    setPicker(null);
    onChanged();
  }

  const signedIn = (title: string, then: () => void) => (player === null ? shell.requestSignIn({ title }) : then());
  const heading =
    running.length > 1
      ? `Being made by ${running.length} creators`
      : running.length === 1
        ? "Being made"
        : "Make this idea";
  return (
    <aside class="idea-claims-rail" aria-label="Claims">
      <h2>{heading}</h2>
      {claims.length === 0 ? (
        <p>Nobody is making this yet. Claim it and it’s yours to build for {CLAIM_DAYS} days.</p>
      ) : null}
      <ul class="idea-claim-rows">
        {[...running, ...past].map((claim) => (
          <ClaimRow key={claim.id} claim={claim} now={now} own={claim === own} />
        ))}
      </ul>
      {own ? (
        <div class="idea-claim-actions">
          <p>You’re making this. Link your game here when it’s live on Orlume Games.</p>
          <button type="button" class="button button-primary" disabled={busy} onClick={() => setPicker("link")}>
            Link my game
          </button>
          <button
            type="button"
            class="button"
            disabled={busy}
            onClick={() => void run("release", { kind: "release", claimId: own.id })}
          >
            {runner.isPending("release") ? "Releasing…" : "Release my claim"}
          </button>
        </div>
      ) : (
        <div class="idea-claim-actions">
          <button
            type="button"
            class="button button-primary"
            disabled={busy || (player !== null && viewer !== null && !viewer.canClaim)}
            onClick={() =>
              signedIn("Sign in to make this idea", () => void run("claim", { kind: "claim", gameId: null }))
            }
          >
            {runner.isPending("claim") ? "Claiming…" : "I’d love to make this"}
          </button>
          {player !== null && viewer !== null && !viewer.canClaim ? (
            <p class="idea-claim-note">
              You can’t claim this idea right now. Creators can make up to {CLAIM_LIMIT} ideas at once and claim each
              idea twice.
            </p>
          ) : null}
          <button
            type="button"
            class="text-link"
            onClick={() => signedIn("Sign in to make this idea", () => setPicker("claim"))}
          >
            Made it since this was posted? Link your game
          </button>
        </div>
      )}
      {runner.error ? (
        <p role="alert" class="idea-claim-alert">
          {runner.error}
        </p>
      ) : null}
      {picker && player !== null ? (
        <GamePicker
          ideaId={ideaId}
          player={player}
          mode={picker}
          busy={busy}
          linking={runner.isPending("link")}
          onCancel={() => setPicker(null)}
          onLink={(gameId) =>
            void run(
              "link",
              picker === "link" && own ? { kind: "link", claimId: own.id, gameId } : { kind: "claim", gameId },
            )
          }
        />
      ) : null}
      <ul class="idea-claim-rules">
        <li>You have {CLAIM_DAYS} days to publish a game for it on Orlume Games.</li>
        <li>Link the game when it’s live. It must be yours, playable, and published or updated after you claimed.</li>
        <li>Several creators can make the same idea. You can make up to {CLAIM_LIMIT} at once.</li>
      </ul>
    </aside>
  );
}

function ClaimRow({ claim, now, own }: { claim: IdeaClaim; now: number; own: boolean }) {
  const { label, fraction } = countdown(claim, now);
  const lapsed = label === "Lapsed";
  const who = claim.claimant ?? "A creator";
  return (
    <li class="idea-claim-row" data-lapsed={lapsed} data-own={own}>
      <span class="idea-claim-who">{who}</span>
      <span class="idea-claim-time">{label}</span>
      <span
        class="idea-claim-bar"
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={CLAIM_DAYS}
        aria-valuenow={Math.round(fraction * CLAIM_DAYS * 10) / 10}
        aria-valuetext={lapsed ? "Claim lapsed" : label}
        aria-label={`${who}: ${lapsed ? "claim lapsed" : label}`}
      >
        <span style={{ width: `${fraction * 100}%` }} />
      </span>
    </li>
  );
}

interface PickerProps {
  ideaId: string;
  player: string;
  mode: "link" | "claim";
  busy: boolean;
  /** This picker's own link is running. */
  linking: boolean;
  onCancel(): void;
  onLink(gameId: string): void;
}

function GamePicker({ ideaId, player, mode, busy, linking, onCancel, onLink }: PickerProps) {
  const { client } = useStoreServices();
  const [games, setGames] = useState<readonly Game[] | null>(null);
  const [failed, setFailed] = useState(false);
  const [chosen, setChosen] = useState<string | null>(null);
  useLatestRead(
    () => ideaClient(client).board(player, { kind: "candidates", ideaId }),
    {
      answer: (reply) => setGames(reply?.kind === "candidates" ? reply.games : []),
      failed: () => {
        setGames([]);
        setFailed(true);
      },
    },
    [client, player, ideaId],
  );
  return (
    <ModalDialog
      title={mode === "link" ? "Which game came out of this idea?" : "Link a game you already made"}
      onClose={onCancel}
      busy={linking}
      extraClass="idea-game-picker"
    >
      {failed ? <p role="alert">Your games couldn’t load. Try again.</p> : null}
      {games === null ? (
        <p>Loading your games…</p>
      ) : games.length === 0 ? (
        <p>
          None of your games qualify yet. A game counts when it’s yours, playable, and published or updated after{" "}
          {mode === "link" ? "you claimed this idea" : "this idea was posted"}.
        </p>
      ) : (
        <div role="radiogroup" aria-label="Your games">
          {games.map((game) => (
            <label key={game.id}>
              <input type="radio" name="idea-game" checked={chosen === game.id} onChange={() => setChosen(game.id)} />
              {game.title}
            </label>
          ))}
        </div>
      )}
      <div class="dialog-actions">
        <button type="button" class="button" disabled={linking} onClick={onCancel}>
          Cancel
        </button>
        <button
          type="button"
          class="button button-primary"
          disabled={chosen === null || busy}
          onClick={() => chosen && onLink(chosen)}
        >
          {linking ? "Linking…" : "Link game"}
        </button>
      </div>
    </ModalDialog>
  );
}
