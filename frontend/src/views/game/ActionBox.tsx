// The action box: buy, install, follow the download, update, play, stop, or play a web game in its
// window. One play/install action and one stop run at a time, on the page's keyed action runner;
// failures show under the box.

import { displayMessage } from "../../client/native-error";
import type { Game } from "../../native/store-records";
import type { StoreServices } from "../../kit/store-services";
import { gamePriceText } from "../../kit/game-texts";
import { useViewParts } from "../../kit/view-parts";
import { useLocalRunner } from "../../state/action-runner";
import {
  actionBox,
  isNative,
  isPaid,
  isWeb,
  showsPriceLine,
  type ActionBox as Box,
  type ActionInputs,
} from "./action-box";
import { DownloadRow, ProblemNotice } from "./LibraryParts";
import type { GameMarksState } from "./use-game-marks";

export const DOWNLOAD_FAILED_TEXT = "Could not change the download. Try again.";
export const START_FAILED_TEXT = "Could not start the game. Try again.";

/** The box's actions, each run under its own key on the page's action runner. */
type BoxAction = "play" | "download" | "choose-program" | "stop";
const STARTS: readonly BoxAction[] = ["play", "download", "choose-program"];
const FAILURE_TEXTS: Partial<Record<BoxAction, string>> = {
  download: DOWNLOAD_FAILED_TEXT,
  "choose-program": START_FAILED_TEXT,
};

interface Props {
  game: Game;
  webPlayable: boolean;
  services: StoreServices;
  marks: GameMarksState;
}

function useActionInputs(
  game: Game,
  webPlayable: boolean,
  services: StoreServices,
  busy: boolean,
  stopping: boolean,
): ActionInputs {
  const { snapshot, client, device, player } = services;
  const owns = useViewParts().sparks.useOwns(game.id);
  return {
    game,
    webPlayable,
    platform: device.platform,
    canLaunch: client.capabilities.play,
    canPlayWebGames: device.webGames,
    signedIn: player !== null,
    online: snapshot.connection === "connected" && client.bridge.host.isOnline(),
    entry: snapshot.games.find((entry) => entry.id === game.id) ?? null,
    webWindow: snapshot.webGames.find((window) => window.gameId === game.id) ?? null,
    download:
      snapshot.downloads.find((download) => download.gameId === game.id && download.state !== "complete") ?? null,
    owned: player !== null && owns,
    busy,
    stopping,
  };
}

export function ActionBox({ game, webPlayable, services, marks }: Props) {
  const { client, shell, player } = services;
  const runner = useLocalRunner({
    failureText: (error, key) => FAILURE_TEXTS[key as BoxAction] ?? displayMessage(error),
  });
  const busy = STARTS.some(runner.isPending);
  const stopping = runner.isPending("stop");
  const inputs = useActionInputs(game, webPlayable, services, busy, stopping);
  const box = actionBox(inputs);
  const details = { title: game.title, artwork: game.art?.capsuleTall?.path ?? game.artwork ?? null };

  function run(key: BoxAction, task: () => Promise<unknown>): void {
    if (!busy) void runner.run(key, task);
  }

  /** Plays the game when `entry` (the library's entry as of the press) has it installed, else installs it. */
  const playOrInstall = (as: string | null, entry = inputs.entry) => {
    if (isWeb(inputs)) return as === null ? Promise.resolve(null) : client.playWebGame(as, game.id);
    return client.gameAction(game.id, entry?.installed ? "play" : "install", details);
  };

  function stop(): void {
    const window = inputs.webWindow;
    void runner.run("stop", () =>
      window && player !== null
        ? client.stopWebGame(player, game.id, window.windowId)
        : client.gameAction(game.id, "stop"),
    );
  }

  function signIn(title: string): void {
    shell.requestSignIn({
      title,
      then: (snapshot) => {
        if (snapshot.player === null || box.kind !== "signed_out" || game.accessModel === "paid") return;
        // The signed-in library, not the one from before the sign-in, decides between play and install.
        const entry = snapshot.games.find((candidate) => candidate.id === game.id) ?? null;
        if (isWeb(inputs) || client.capabilities.play || !entry?.installed)
          run("play", () => playOrInstall(snapshot.player, entry));
      },
    });
  }

  return (
    <div class="game-action-box" data-state={box.kind}>
      {box.kind !== "price_only" && showsPriceLine(inputs) ? <PriceLine game={game} /> : null}
      <ActionBody
        box={box}
        game={game}
        services={services}
        marks={marks}
        busy={busy}
        native={isNative(inputs)}
        onPlay={() => run("play", () => playOrInstall(player))}
        onStop={stop}
        onSignIn={signIn}
        onDownload={(action) => run("download", () => client.downloadAction(game.id, action))}
        onChooseProgram={(program) =>
          run("choose-program", async () => {
            await client.manageLibrary({ kind: "choose_program", game_id: game.id, program });
            await client.gameAction(game.id, "play", details);
          })
        }
      />
      {runner.error ? (
        <p class="game-action-failure" role="alert">
          {runner.error}
        </p>
      ) : null}
    </div>
  );
}

interface BodyProps {
  box: Box;
  game: Game;
  services: StoreServices;
  marks: GameMarksState;
  busy: boolean;
  native: boolean;
  onPlay(): void;
  onStop(): void;
  onSignIn(title: string): void;
  onDownload(action: string): void;
  onChooseProgram(program: string): void;
}

/** The price line above the buttons: a paid game's price block, or "Free to play". */
function PriceLine({ game }: { game: Game }) {
  const { PriceBlock } = useViewParts().sparks;
  return isPaid(game) ? (
    <PriceBlock game={game} class="game-action-price" />
  ) : (
    <p class="game-action-price">Free to play</p>
  );
}

const InLibrary = () => <p class="game-action-status">In your library</p>;

function ActionBody({
  box,
  game,
  services,
  marks,
  busy,
  onPlay,
  onStop,
  onSignIn,
  onDownload,
  onChooseProgram,
}: BodyProps) {
  const Purchase = useViewParts().sparks.PurchaseArea;
  const online = services.connected && services.client.bridge.host.isOnline();
  switch (box.kind) {
    case "price_only":
      return (
        <>
          <p class="game-action-price">{box.free ? "Free to play" : gamePriceText(game)}</p>
          {box.free ? (
            <button
              type="button"
              class="button"
              aria-pressed={marks.marks?.saved === true}
              disabled={marks.busy}
              onClick={() => marks.press("save", "buy")}
            >
              {marks.marks?.saved ? "Saved to Library" : "Save"}
            </button>
          ) : null}
          {marks.note?.place === "buy" ? <p role="status">{marks.note.text}</p> : null}
        </>
      );
    case "signed_out":
      return (
        <button type="button" class="button button-primary action-primary" onClick={() => onSignIn(box.signInTitle)}>
          {box.label}
        </button>
      );
    case "running":
      return (
        <>
          {box.inLibrary ? <InLibrary /> : null}
          <button type="button" class="button button-primary action-primary" disabled={box.disabled} onClick={onStop}>
            {box.label}
          </button>
        </>
      );
    case "download":
      return <DownloadRow download={box.download} online={online} busy={busy} act={onDownload} />;
    case "installed":
      return (
        <>
          {box.problem ? <ProblemNotice entry={box.entry} disabled={busy || !online} choose={onChooseProgram} /> : null}
          <button type="button" class="button button-primary action-primary" disabled={box.disabled} onClick={onPlay}>
            {box.label}
          </button>
        </>
      );
    case "get":
      return (
        <>
          {box.inLibrary ? <InLibrary /> : null}
          <button type="button" class="button button-primary action-primary" disabled={box.disabled} onClick={onPlay}>
            {box.label}
          </button>
        </>
      );
    case "purchase": {
      return <Purchase game={game} />;
    }
  }
}
