// The library game view's "Manage" section: update, save, uninstall (after a confirmation), the
// game's collections, its update mode and the play stats.

import { useEffect, useState } from "preact/hooks";
import { ConfirmDialog } from "../../overlays/ConfirmDialog";
import type { UpdateMode } from "../../native/records";
import type { GameEntry } from "../../session/library-lists";
import { playStatsText } from "../../kit/format";
import { parseCollections, sameList } from "./library-rules";
import type { LibraryServices } from "../../kit/library-services";
import { SaveToggle } from "./SaveToggle";
import type { SavedGamesView } from "./use-saved-games";

export const COLLECTIONS_LIMIT = 512;
const EVERYONE = "This applies to everyone who uses Orlume on this computer.";

interface Props {
  services: LibraryServices;
  saved: SavedGamesView;
  game: GameEntry;
}

function CollectionsField({ services, saved, game }: Props) {
  const joined = game.collections.join(", ");
  const [text, setText] = useState(joined);
  useEffect(() => setText(joined), [joined]);
  const commit = () => {
    const collections = parseCollections(text);
    if (sameList(collections, game.collections)) return;
    const favorite = saved.loaded ? saved.isSaved(game.id) : game.favorite;
    void services.shell.runAction(game.id, () =>
      services.client
        .manageLibrary({ kind: "organize", game_id: game.id, favorite, collections })
        .catch((error: unknown) => {
          setText(joined);
          throw error;
        }),
    );
  };
  return (
    <label class="library-manage-field">
      <span class="library-manage-label">Collections</span>
      <input
        type="text"
        maxLength={COLLECTIONS_LIMIT}
        placeholder="Cozy games, Play next"
        value={text}
        disabled={!services.available}
        onInput={(event) => setText(event.currentTarget.value)}
        onBlur={commit}
        onKeyDown={(event) => {
          if (event.key === "Enter") commit();
        }}
      />
    </label>
  );
}

function UpdateModeField({ services, game }: Omit<Props, "saved">) {
  const note =
    game.updateMode === "on_play"
      ? "New versions download when you press Play."
      : "New versions download in the background.";
  return (
    <div class="library-manage-field">
      <label>
        <span class="library-manage-label">Updates</span>
        <select
          value={game.updateMode}
          disabled={!services.available || services.busy}
          onChange={(event) =>
            void services.manage(game.id, {
              kind: "set_update_mode",
              game_id: game.id,
              mode: event.currentTarget.value as UpdateMode,
            })
          }
        >
          <option value="automatic">Automatic updates</option>
          <option value="on_play">Only when I play</option>
        </select>
      </label>
      <p class="library-note">
        {note} {EVERYONE}
      </p>
    </div>
  );
}

export function ManageSection({ services, saved, game }: Props) {
  const [confirming, setConfirming] = useState(false);
  const { busy, shell } = services;
  const launchingOrUpdating = game.state === "starting" || game.state === "running" || game.state === "updating";
  const stats = playStatsText(game.playSeconds, game.lastPlayed, Date.now());
  const uninstall = () =>
    shell.runAction(game.id, async () => {
      try {
        await services.client.gameAction(game.id, "uninstall", { title: game.title, artwork: game.artwork });
      } finally {
        setConfirming(false);
      }
    });
  return (
    <section class="library-section manage-section" aria-labelledby="manage-heading">
      <h2 id="manage-heading">Manage</h2>
      <div class="library-manage-actions">
        {game.updateAvailable ? (
          <button
            type="button"
            class="button"
            disabled={busy || launchingOrUpdating}
            onClick={() => void services.gameAction(game, "update")}
          >
            Update game
          </button>
        ) : null}
        <SaveToggle services={services} saved={saved} game={game} withTitle={false} />
        {game.installed ? (
          <button type="button" class="button" disabled={busy} onClick={() => setConfirming(true)}>
            Uninstall
          </button>
        ) : null}
      </div>
      <CollectionsField services={services} saved={saved} game={game} />
      {game.installed ? <UpdateModeField services={services} game={game} /> : null}
      {stats ? <p class="library-item-meta">{stats}</p> : null}
      {confirming ? (
        <ConfirmDialog
          title={`Uninstall ${game.title}?`}
          cancelLabel="Keep open"
          confirmLabel="Uninstall"
          running={shell.busyId === game.id}
          blocked={shell.busyId !== null}
          onCancel={() => setConfirming(false)}
          onConfirm={() => void uninstall()}
        >
          <p>
            Your saved progress and place in your library will stay. It’s removed for everyone who uses Orlume on this
            computer.
          </p>
        </ConfirmDialog>
      ) : null}
    </section>
  );
}
