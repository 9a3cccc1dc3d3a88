// The rival comparison: playtime, rankings and passport stamps of the games both players play.

import { useEffect, useState } from "preact/hooks";
import type { Comparison, ComparedGame, Played, Ranking, SocialPlayer } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { Avatar } from "../kit/Avatar";
import { EmptyState } from "../kit/parts";
import { useSocialRunner } from "../kit/social-runner";
import { handleText, joinDots, socialProblemText } from "../kit/texts";
import { lastPlayedText, placeText, playtimeText, rankingLabel, stampsText } from "./rival-texts";

type Read =
  | { phase: "loading" }
  | { phase: "not_found" }
  | { phase: "failed"; problem: string }
  | { phase: "ready"; comparison: Comparison };

function Side({
  who,
  played,
  rankings,
  pick,
}: {
  who: string;
  played: Played;
  rankings: Ranking[];
  pick: "you" | "rival";
}) {
  const line = joinDots(playtimeText(played.playtimeSeconds), lastPlayedText(played.lastPlayedAt));
  return (
    <div class="social-compare-side">
      <h4>{who}</h4>
      <p>{line || "Not played yet"}</p>
      {rankings.map((ranking) => (
        <p key={ranking.rankingId} class="compare-place">
          {rankings.length > 1 ? `${rankingLabel(ranking.rankingId)}: ` : ""}
          {placeText(ranking[pick])}
        </p>
      ))}
    </div>
  );
}

export function ComparisonPage({
  player,
  inboxRevision,
  onBack,
}: {
  player: SocialPlayer;
  inboxRevision: number;
  onBack: () => void;
}) {
  const { navigate } = useShell();
  const runner = useSocialRunner();
  const [read, setRead] = useState<Read>({ phase: "loading" });
  const [retries, setRetries] = useState(0);

  useEffect(() => {
    void runner.latest("compare", { kind: "compare_rival", playerId: player.id }).then((result) => {
      if (result === null) return;
      if (result.ok && result.reply.kind === "comparison")
        setRead({ phase: "ready", comparison: result.reply.comparison });
      // Any other reply kind is an answer this page cannot show: it fails like an unconfirmed reply.
      else if (result.ok) setRead({ phase: "failed", problem: "invalid_response" });
      else
        setRead(result.problem === "not_found" ? { phase: "not_found" } : { phase: "failed", problem: result.problem });
    });
  }, [player.id, retries, inboxRevision]);

  const name = player.displayName;
  const game = (entry: ComparedGame) => (
    <li key={entry.gameId} class="social-compare-game">
      <button type="button" class="text-link compare-title" onClick={() => navigate("home", { game: entry.gameId })}>
        {entry.title}
      </button>
      <div class="social-compare-sides">
        <Side who="You" played={entry.you} rankings={entry.rankings} pick="you" />
        <Side who={name} played={entry.rival} rankings={entry.rankings} pick="rival" />
      </div>
    </li>
  );

  return (
    <div class="social-page rival-page">
      <nav class="breadcrumb" aria-label="Breadcrumb">
        <button type="button" class="text-link" onClick={onBack}>
          Friends
        </button>
      </nav>
      <header class="social-head">
        <h1>Rival</h1>
        <div class="social-head-actions">
          <button type="button" class="button" onClick={onBack}>
            All rivals
          </button>
        </div>
      </header>
      {read.phase === "loading" ? <p class="social-quiet">Loading your rivalry…</p> : null}
      {read.phase === "not_found" ? (
        <EmptyState
          title="You’re not rivals right now"
          text="The rivalry may have ended. Send a new rival request from their player card."
        >
          <button type="button" class="button" onClick={onBack}>
            Go to rivals
          </button>
        </EmptyState>
      ) : null}
      {read.phase === "failed" ? (
        <div class="notice notice-error" role="alert">
          <p>{socialProblemText(read.problem)}</p>
          <button
            type="button"
            class="button"
            onClick={() => {
              setRead({ phase: "loading" });
              setRetries((count) => count + 1);
            }}
          >
            Try again
          </button>
        </div>
      ) : null}
      {read.phase === "ready" ? (
        <>
          <div class="social-rival-heading">
            <Avatar player={read.comparison.rival.player} large />
            <div>
              <h2>{`You vs ${name}`}</h2>
              <p class="social-person-detail">
                {joinDots(
                  read.comparison.rival.game?.title ? `Rivals in ${read.comparison.rival.game.title}` : "Rivals",
                  handleText(read.comparison.rival.player),
                )}
              </p>
            </div>
          </div>
          <section class="social-section" aria-label="Games you both play">
            <h2>
              {read.comparison.games.length > 0
                ? `Games you both play · ${read.comparison.games.length}`
                : "Games you both play"}
            </h2>
            {read.comparison.games.length === 0 ? (
              <EmptyState
                title="No games in common yet"
                text={`When you and ${name} have both played a game, your playtime and rankings show up here side by side.`}
              >
                <button type="button" class="button" onClick={() => navigate("discover")}>
                  Browse games
                </button>
              </EmptyState>
            ) : (
              <ul class="social-compare-games">{read.comparison.games.map(game)}</ul>
            )}
          </section>
          {read.comparison.passportStamps ? (
            <section class="social-section" aria-label="Passport stamps">
              <h2>Passport stamps</h2>
              <div class="social-compare-sides">
                <div class="social-compare-side">
                  <h4>You</h4>
                  <p>{stampsText(read.comparison.passportStamps.you)}</p>
                </div>
                <div class="social-compare-side">
                  <h4>{name}</h4>
                  <p>{stampsText(read.comparison.passportStamps.rival)}</p>
                </div>
              </div>
            </section>
          ) : null}
        </>
      ) : null}
    </div>
  );
}
