// The discovery queue: new and recommended games one at a time. With the daemon's queue each game's
// impression, skip, not-interested and open are reported; without one the catalogue's candidates are
// shown and nothing is reported.

import { ChevronLeft } from "lucide-preact";
import { useEffect, useMemo, useState } from "preact/hooks";
import { useLatestRead } from "../../../state/action-runner";
import { storeContext } from "../../../client/store-event-recorder";
import type { DiscoveryFeedback, Game } from "../../../native/store-records";
import { ArtSlot } from "../../../kit/ArtSlot";
import { SaveButton } from "../kit/SaveButton";
import { TagChips } from "../kit/TagChips";
import { useStoreServices } from "../../../kit/store-services";
import { StoreState } from "../../../kit/StoreStates";
import {
  createFeedbackLog,
  discoveryCandidates,
  INITIAL_QUEUE,
  moveTo,
  positionText,
  queueGames,
  withStartReply,
  type QueueState,
} from "./discovery-queue";

export function DiscoveryQueuePage() {
  const services = useStoreServices();
  const { client, connected, player, recorder, shell } = services;
  const [state, setState] = useState<QueueState>(INITIAL_QUEUE);

  // Candidates: the catalogue's first page, once connected.
  useLatestRead(
    connected ? () => client.catalog() : null,
    {
      answer: (page) =>
        setState({ ...INITIAL_QUEUE, candidates: discoveryCandidates(page.items, services.device.platform) }),
      failed: () => setState({ ...INITIAL_QUEUE, candidates: [] }),
    },
    [client, connected],
  );

  // The daemon's queue for the signed-in player, once the candidates are known.
  const candidates = state.candidates;
  useLatestRead(
    candidates && player !== null ? () => client.discovery(player, { kind: "start" }) : null,
    { answer: (reply) => setState((now) => (now.candidates === candidates ? withStartReply(now, reply) : now)) },
    [client, candidates, player],
  );

  const server = state.server;
  const log = useMemo(createFeedbackLog, [server]);
  const feedback = (game: Game, action: DiscoveryFeedback) => {
    if (!server || player === null || !log.take(game.id, action)) return;
    client.discovery(player, { kind: "feedback", queueId: server.id, gameId: game.id, action }).catch(() => undefined);
  };

  const games = queueGames(state);
  const shown = games[state.index] ?? null;
  const context = (index: number) => storeContext("discovery", server?.id ?? null, index);
  useEffect(() => {
    if (!shown) return;
    recorder.arrive(shown.id, context(state.index));
    feedback(shown, "impression");
  }, [shown, server]);

  if (state.candidates === null) return <div class="store-discovery-queue" aria-busy="true" />;
  const browse = (
    <button type="button" class="button" onClick={() => shell.navigate("discover")}>
      Browse all games
    </button>
  );
  if (games.length === 0) {
    return (
      <div class="store-discovery-queue">
        <StoreState
          title="Your discovery queue"
          body="There are no games to discover yet. New games appear here as soon as they’re published."
        >
          {browse}
        </StoreState>
      </div>
    );
  }
  if (!shown) {
    return (
      <div class="store-discovery-queue">
        <StoreState
          title="You’ve seen your whole queue"
          body="Save games you like and they wait for you in your Library."
        >
          <button type="button" class="button button-primary" onClick={() => setState((now) => moveTo(now, 0))}>
            Start over
          </button>
          {shell.hasView("library") ? (
            <button type="button" class="button" onClick={() => shell.navigate("library")}>
              Open Library
            </button>
          ) : null}
          {browse}
        </StoreState>
      </div>
    );
  }

  const index = state.index;
  const last = index === games.length - 1;
  const advance = () => setState((now) => moveTo(now, now.index + 1));
  const openGame = () => {
    recorder.open(shown.id, context(index));
    feedback(shown, "open");
    shell.navigate("discover", { game: shown.id, via: "discover" });
  };

  return (
    <div class="store-discovery-queue">
      <header class="store-queue-header">
        <h1 class="page-title">Your discovery queue</h1>
        <p class="store-queue-position" aria-live="polite">
          {positionText(index, games.length)}
        </p>
        <div
          class="store-queue-progress"
          role="progressbar"
          aria-label="Queue progress"
          aria-valuemin={0}
          aria-valuemax={games.length}
          aria-valuenow={index + 1}
        >
          <span style={{ width: `${((index + 1) / games.length) * 100}%` }} />
        </div>
      </header>
      <article class="store-queue-card">
        <button type="button" class="store-queue-art" aria-label={`View ${shown.title}`} onClick={openGame}>
          <ArtSlot game={shown} slot="hero" />
        </button>
        <div class="store-queue-copy">
          <h2>{shown.title}</h2>
          <p>{shown.subtitle}</p>
          <TagChips tags={shown.tags} limit={5} />
          <div class="store-queue-actions">
            <button type="button" class="button" onClick={openGame}>
              View game
            </button>
            <SaveButton game={shown} />
            {server ? (
              <button
                type="button"
                class="button button-quiet"
                onClick={() => {
                  feedback(shown, "not_interested");
                  advance();
                }}
              >
                Not interested
              </button>
            ) : null}
          </div>
        </div>
      </article>
      <div class="store-queue-controls">
        <button
          type="button"
          class="button"
          aria-label="Back to the previous game"
          disabled={index === 0}
          onClick={() => setState((now) => moveTo(now, now.index - 1))}
        >
          <ChevronLeft size={16} aria-hidden="true" />
          Back
        </button>
        <button
          type="button"
          class="button button-primary"
          onClick={() => {
            feedback(shown, "skip");
            advance();
          }}
        >
          {last ? "Finish queue" : "Next in queue"}
        </button>
      </div>
    </div>
  );
}
