// "Player score": the average out of ten, a meter, the votes and when it was counted.

import { releaseDateText } from "../../kit/game-texts";
import type { Rating } from "./game-records";
import { plural } from "./text-rules";

export function PlayerScore({ rating }: { rating: Rating | null }) {
  if (!rating) return null;
  const average = rating.averageTenths / 10;
  return (
    <section class="game-section player-score" aria-label="Player score">
      <h2>Player score</h2>
      <p class="game-score-line">
        <span class="game-score-average">{average.toFixed(1)}</span> / 10
      </p>
      <div
        class="game-score-meter"
        role="meter"
        aria-valuemin={0}
        aria-valuemax={10}
        aria-valuenow={average}
        aria-label="Player score"
      >
        <span style={{ width: `${Math.min(100, average * 10)}%` }} />
      </div>
      <p class="game-score-votes">
        {plural(rating.votes, "vote", "votes")}
        {rating.observedAt ? ` · Updated ${releaseDateText(rating.observedAt)}` : ""}
      </p>
    </section>
  );
}
