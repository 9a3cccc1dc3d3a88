// The party's "Play together" panel: the leader picks the game, every member gets a Join button. The
// party's requests run on the party view's runner; starting the game runs on the panel's own, which
// words its failure in the panel.

import { useState } from "preact/hooks";
import type { Party } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { useLocalRunner } from "../../../state/action-runner";
import type { SocialRunner } from "../kit/social-runner";
import { usePlayTogether } from "./play-together";

interface Choice {
  id: string;
  title: string;
}

export function PlayTogetherPanel({ party, me, runner }: { party: Party; me: string; runner: SocialRunner }) {
  const { snapshot } = useShell();
  const together = usePlayTogether();
  const [pick, setPick] = useState<string | null>(null);
  const start = useLocalRunner({
    failureText: (failure) =>
      failure instanceof Error && failure.message ? failure.message : "This game couldn’t start. Try again.",
  });
  const starting = start.isPending("play");
  const activity = party.activity ?? null;
  const leader = party.leaderId === me;
  const library: Choice[] = snapshot.games.map((game) => ({ id: game.id, title: game.title }));
  const choices: Choice[] =
    activity && !library.some((game) => game.id === activity.gameId)
      ? [{ id: activity.gameId, title: activity.gameTitle || "Game" }, ...library]
      : library;
  const has = (id: string | null | undefined) => id != null && choices.some((choice) => choice.id === id);
  const chosen = has(pick) ? pick : has(activity?.gameId) ? activity!.gameId : (choices[0]?.id ?? null);
  const libraryGame = activity ? snapshot.games.find((game) => game.id === activity.gameId) : undefined;
  const title = activity ? activity.gameTitle || libraryGame?.title || "Game" : "";
  const inGame = party.members.filter((member) => member.inActivityGame).length;
  const mine = party.members.find((member) => member.player.id === me);
  const busy = runner.pending !== null;

  const setActivity = (gameId: string | null) =>
    void runner.act("activity", { kind: "set_party_activity", partyId: party.id, version: party.version, gameId });

  const play = () => activity && void start.run("play", () => together.play({ id: activity.gameId, title }));

  return (
    <section class="social-play-together" aria-label="Play together">
      <h3>Play together</h3>
      {activity ? (
        <p>
          <strong>{title}</strong>
          {leader ? "" : " · Picked by your party leader"}
          <span class="social-quiet">{` ${inGame} of ${party.members.length} in the game`}</span>
        </p>
      ) : (
        <p class="social-quiet">
          {leader
            ? "Pick a game and everyone in the party gets a Join button."
            : "When your leader picks a game, you can join it from here."}
        </p>
      )}
      {leader ? (
        <div class="social-play-controls">
          {choices.length === 0 ? (
            <p class="social-quiet">No games to play together. Games in your library appear here.</p>
          ) : (
            <select
              aria-label="Game to play together"
              value={chosen ?? ""}
              onChange={(event) => setPick(event.currentTarget.value)}
            >
              {choices.map((choice) => (
                <option key={choice.id} value={choice.id}>
                  {choice.title}
                </option>
              ))}
            </select>
          )}
          {chosen && chosen !== activity?.gameId ? (
            <button type="button" class="button" disabled={busy} onClick={() => setActivity(chosen)}>
              {activity ? "Change game" : "Play together"}
            </button>
          ) : null}
          {activity ? (
            <button type="button" class="button button-quiet" disabled={busy} onClick={() => setActivity(null)}>
              Stop playing together
            </button>
          ) : null}
        </div>
      ) : null}
      {activity && mine && !mine.inActivityGame ? (
        <button
          type="button"
          class="button button-primary"
          aria-label={`Join ${title}`}
          disabled={starting || snapshot.connection !== "connected"}
          onClick={play}
        >
          {starting ? "Starting…" : libraryGame?.installed ? "Join" : "Install"}
        </button>
      ) : null}
      {start.error ? (
        <p class="social-alert" role="alert">
          {start.error}
        </p>
      ) : null}
    </section>
  );
}
