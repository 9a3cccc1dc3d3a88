// The downloads page: the queue's count, the update activity, the download rows (complete rows of
// installed games with their problem and play button), and the page's states without downloads.

import "./library.css";
import type { DownloadEntry, GameEntry } from "../../session/library-lists";
import { isConnecting } from "../../session/snapshot";
import { DownloadRow } from "./DownloadRow";
import { downloadPlayLabel, pressedAction } from "./library-rules";
import { useLibraryServices, type LibraryServices } from "../../kit/library-services";
import { LibraryState, RATE_LIMITED } from "./LibraryState";
import { ProblemNotice } from "./ProblemNotice";
import { UpdateActivity } from "./UpdateActivity";

export const KEEP_GOING_TEXT = "You can close this window. Orlume Games keeps your downloads going in the background.";

function CompleteContent({ services, game }: { services: LibraryServices; game: GameEntry }) {
  const { shell, client, available, busy } = services;
  const running = shell.busyId === game.id ? pressedAction(game, services.context.downloads) : null;
  const label = downloadPlayLabel(game, running === "stop" || running === "play" ? running : null);
  const press = () => {
    const action = pressedAction(game, services.context.downloads);
    if (action === "stop" || action === "play") void services.gameAction(game, action);
  };
  return (
    <div class="library-download-complete">
      <ProblemNotice
        game={game}
        disabled={!available || busy}
        onChoose={(program) => void services.chooseProgram(game, program)}
      />
      {client.capabilities.play ? (
        <button
          type="button"
          class="button button-primary"
          disabled={!available || busy || game.state === "updating"}
          onClick={press}
        >
          {label}
        </button>
      ) : null}
    </div>
  );
}

export function DownloadsPage() {
  const services = useLibraryServices();
  const { snapshot, shell, connected, player } = services;
  const downloads = snapshot.downloads;
  const inQueue = downloads.filter((entry) => entry.state !== "complete").length;
  const now = Date.now();
  const gameOf = (entry: DownloadEntry) => snapshot.games.find((game) => game.id === entry.gameId);
  const open = (entry: DownloadEntry, position: number) => () => {
    services.recordOpen(entry.gameId, "downloads", position);
    shell.navigate("discover", { game: entry.gameId, via: "library" });
  };

  function empty() {
    if (connected && snapshot.account.status === "rate_limited") {
      return <LibraryState {...RATE_LIMITED} />;
    }
    if (player === null && !isConnecting(snapshot)) {
      return (
        <LibraryState
          title="Sign in to see your downloads"
          body="Downloads on this computer show here when you sign in."
          action="Sign in"
          onAction={() => shell.requestSignIn()}
        />
      );
    }
    return (
      <LibraryState
        title="Nothing downloading"
        body="Games you install download here."
        action="Browse games"
        onAction={() => shell.navigate("discover")}
      />
    );
  }

  return (
    <div class="library-page downloads-page">
      <header class="library-header downloads-header">
        <h1 class="page-title">Downloads</h1>
        {connected ? <span class="library-pill">{inQueue} in queue</span> : null}
      </header>
      {player !== null ? <UpdateActivity services={services} /> : null}
      {downloads.length > 0 ? (
        <>
          <ul class="library-download-list" aria-label="Download queue">
            {downloads.map((entry, position) => {
              const game = gameOf(entry);
              return (
                <DownloadRow
                  key={entry.id}
                  services={services}
                  entry={entry}
                  now={now}
                  onOpen={open(entry, position)}
                  complete={game?.installed ? <CompleteContent services={services} game={game} /> : null}
                />
              );
            })}
          </ul>
          <p class="library-note">{KEEP_GOING_TEXT}</p>
        </>
      ) : (
        empty()
      )}
    </div>
  );
}
