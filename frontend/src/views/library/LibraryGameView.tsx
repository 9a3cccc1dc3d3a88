// A library game opened from the library: its play box with the problem notice and the primary
// button, its unfinished downloads, its description, "Manage", the microphone setting, "Verify and
// repair" and the rail.

import { useEffect } from "preact/hooks";
import type { GameEntry } from "../../session/library-lists";
import { PathImage } from "../../kit/ArtSlot";
import { tagLabel } from "../../kit/game-rules";
import { DownloadRow } from "./DownloadRow";
import { bytesText } from "../../kit/format";
import { useViewParts } from "../../kit/view-parts";
import { useResolvedGames } from "./LibraryExtras";
import { actionDisabled, installNote, pressedAction, primaryLabel } from "./library-rules";
import type { LibraryServices } from "../../kit/library-services";
import { ManageSection } from "./ManageSection";
import { ProblemNotice } from "./ProblemNotice";
import type { SavedGamesView } from "./use-saved-games";

export const NOT_IN_BUILD_TEXT = "Game launch and installation are not available in this build yet.";
const REPAIR_NOTE =
  "Check this game’s files and replace anything missing or damaged. Your saved progress stays untouched.";

interface Props {
  services: LibraryServices;
  saved: SavedGamesView;
  gameId: string;
}

function PlayBox({ services, game }: { services: LibraryServices; game: GameEntry }) {
  const size = game.size > 0 ? bytesText(game.size) : null;
  const press = () => {
    const action = pressedAction(game, services.context.downloads);
    if (action !== null) void services.gameAction(game, action);
  };
  return (
    <section class="library-play-box" aria-label={`Play ${game.title}`}>
      <ProblemNotice
        game={game}
        disabled={!services.available || services.busy}
        onChoose={(program) => void services.chooseProgram(game, program)}
      />
      <p class="library-note">{installNote(game, size)}</p>
      <button
        type="button"
        class="button button-primary library-play-button"
        disabled={actionDisabled(game, services.context)}
        onClick={press}
      >
        {primaryLabel(game)}
      </button>
    </section>
  );
}

export function LibraryGameView({ services, saved, gameId }: Props) {
  const { snapshot, shell, client } = services;
  const game = snapshot.games.find((entry) => entry.id === gameId);
  const record = useResolvedGames(services, [gameId])[0] ?? null;
  const { MicrophoneRow } = useViewParts().social;
  useEffect(() => client.recorder.view(gameId), [client, gameId]);
  const back = () => shell.navigate("library");

  if (!game) {
    return (
      <div class="library-page">
        <div class="state-frame library-state">
          <h2>This game isn’t in your library on this computer</h2>
          <p>It may have been removed, or it belongs to another account.</p>
          <div class="actions">
            <button type="button" class="button button-primary" onClick={back}>
              Your library
            </button>
          </div>
        </div>
      </div>
    );
  }

  const genre = record?.tags[0] ? tagLabel(record.tags[0]) : null;
  const about = record ? record.description || record.subtitle : "";
  const downloads = snapshot.downloads.filter((entry) => entry.gameId === game.id && entry.state !== "complete");
  const launchingOrUpdating = game.state === "starting" || game.state === "running" || game.state === "updating";
  return (
    <div class="library-page library-game">
      <nav class="breadcrumb" aria-label="Breadcrumb">
        <button type="button" class="text-link" onClick={back}>
          Your library
        </button>
        <span aria-hidden="true">›</span>
        <span aria-current="page">{game.title}</span>
      </nav>
      <div class="library-game-layout">
        <div class="library-game-main">
          <h1 class="page-title">{game.title}</h1>
          {genre ? <p class="lead">{genre}</p> : null}
          <PathImage path={game.artwork} alt={`${game.title} artwork`} class="library-game-art" />
          <PlayBox services={services} game={game} />
          {downloads.length > 0 ? (
            <ul class="library-download-list" aria-label="Downloads of this game">
              {downloads.map((entry) => (
                <DownloadRow key={entry.id} services={services} entry={entry} now={Date.now()} />
              ))}
            </ul>
          ) : null}
          {about ? (
            <section class="library-section" aria-labelledby="about-heading">
              <h2 id="about-heading">About this game</h2>
              <p class="creator-text">{about}</p>
            </section>
          ) : null}
          <ManageSection services={services} saved={saved} game={game} />
          <MicrophoneRow gameId={game.id} installed={game.installed} offline={!services.connected} />
          {game.installed && client.capabilities.downloads ? (
            <section class="library-section" aria-labelledby="repair-heading">
              <h2 id="repair-heading">Verify and repair</h2>
              <p class="library-note">{REPAIR_NOTE}</p>
              <button
                type="button"
                class="button"
                disabled={!services.available || services.busy || launchingOrUpdating}
                onClick={() => void services.gameAction(game, "repair")}
              >
                Verify and repair
              </button>
            </section>
          ) : null}
          {!client.capabilities.games ? <p class="library-note">{NOT_IN_BUILD_TEXT}</p> : null}
        </div>
        <dl class="library-rail">
          {genre ? (
            <div>
              <dt>Genre</dt>
              <dd>{genre}</dd>
            </div>
          ) : null}
          {game.size > 0 ? (
            <div>
              <dt>Space required</dt>
              <dd>{bytesText(game.size)}</dd>
            </div>
          ) : null}
          <div>
            <dt>On this computer</dt>
            <dd>{game.installed ? "Installed" : "Not installed"}</dd>
          </div>
        </dl>
      </div>
    </div>
  );
}
