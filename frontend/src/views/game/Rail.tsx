// The rail of facts: release and credits, popular tags, languages, details, and the report link.

import type { Game } from "../../native/store-records";
import { isFree, tagLabel } from "../../kit/game-rules";
import { LinkButton } from "../../kit/StoreStates";
import { releaseDateText } from "../../kit/game-texts";
import { gamePriceText } from "../../kit/game-texts";
import { isPaid } from "./action-box";
import type { GameDetail } from "./game-records";
import { compactCount, languageName } from "./text-rules";

interface Props {
  game: Game;
  detail: GameDetail | null;
  onTag(tag: string): void;
  onReport(): void;
}

function Fact({ name, children, hint }: { name: string; children: preact.ComponentChildren; hint?: string }) {
  return (
    <div class="game-rail-fact" title={hint}>
      <dt>{name}</dt>
      <dd>{children}</dd>
    </div>
  );
}

function priceText(game: Game): string {
  if (isPaid(game)) return gamePriceText(game);
  return isFree(game) ? "Free to play" : "See game listing";
}

export function Rail({ game, detail, onTag, onReport }: Props) {
  const credits = detail?.credits ?? null;
  const released = releaseDateText(game.publishedAt);
  const plays = detail?.plays ?? null;
  const tagButtons = (tags: readonly string[]) =>
    tags.map((tag) => (
      <button type="button" class="chip game-chip-button" key={tag} onClick={() => onTag(tag)}>
        {tagLabel(tag)}
      </button>
    ));
  return (
    <aside class="game-rail" aria-label="Game facts">
      {released || credits ? (
        <dl class="game-rail-group">
          {released ? <Fact name="Release date">{released}</Fact> : null}
          {credits?.developer ? <Fact name="Developer">{credits.developer}</Fact> : null}
          {credits?.publisher ? <Fact name="Publisher">{credits.publisher}</Fact> : null}
        </dl>
      ) : null}
      {game.tags.length > 0 ? (
        <section class="game-rail-group" aria-label="Popular tags">
          <h3>Popular tags</h3>
          <div class="chips">{tagButtons(game.tags.slice(0, 8))}</div>
        </section>
      ) : null}
      {game.languages?.length ? (
        <section class="game-rail-group" aria-label="Languages">
          <h3>Languages</h3>
          <p>{game.languages.map(languageName).join(", ")}</p>
        </section>
      ) : null}
      <section class="game-rail-group" aria-label="Details">
        <h3>Details</h3>
        <dl>
          {game.tags.length > 0 ? (
            <Fact name="Genre">
              <span class="chips">{tagButtons(game.tags.slice(0, 2))}</span>
            </Fact>
          ) : null}
          {credits?.developer ? <Fact name="Developer">{credits.developer}</Fact> : null}
          {credits?.publisher ? <Fact name="Publisher">{credits.publisher}</Fact> : null}
          {credits?.franchise ? <Fact name="Franchise">{credits.franchise}</Fact> : null}
          <Fact name="Price">{priceText(game)}</Fact>
          {game.minimumAge !== undefined ? (
            <Fact name="Age">{game.minimumAge === null ? "All ages" : `${game.minimumAge}+`}</Fact>
          ) : null}
          {plays && plays.total > 0 ? (
            <Fact name="Plays" hint={plays.since ? `Counted since ${releaseDateText(plays.since)}` : undefined}>
              {compactCount(plays.total)}
            </Fact>
          ) : null}
        </dl>
      </section>
      <LinkButton onClick={onReport}>Report this game</LinkButton>
    </aside>
  );
}
