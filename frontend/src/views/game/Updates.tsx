// "Recent events and announcements": the two newest updates as cards, and a dialog with the whole
// history, read page by page on demand.

import { X } from "lucide-preact";
import { useEffect, useRef, useState } from "preact/hooks";
import { useModal } from "../../kit/use-modal";
import type { Game } from "../../native/store-records";
import { releaseDateText } from "../../kit/game-texts";
import type { StoreServices } from "../../kit/store-services";
import { gameReads } from "./game-client";
import type { GameUpdate } from "./game-records";
import { updateExcerpt, updateKindLabel } from "./text-rules";

export const UPDATES_FAILED_TEXT = "Updates couldn’t load right now. Try again in a moment.";

interface History {
  readonly items: GameUpdate[];
  readonly cursor: string | null;
  readonly loaded: boolean;
}

const NO_HISTORY: History = { items: [], cursor: null, loaded: false };

export function Updates({
  game,
  updates,
  services,
}: {
  game: Game;
  updates: readonly GameUpdate[];
  services: StoreServices;
}) {
  const [open, setOpen] = useState<string | null>(null);
  const [history, setHistory] = useState<History>(NO_HISTORY);
  // The loaded history belongs to the newest update it was read after.
  useEffect(() => setHistory(NO_HISTORY), [updates[0]?.id]);
  if (updates.length === 0) return null;
  return (
    <section class="game-section" aria-label="Recent events and announcements">
      <h2>Recent events and announcements</h2>
      <div class="game-update-cards">
        {updates.slice(0, 2).map((update) => (
          <button
            type="button"
            class="plain-button game-update-card"
            key={update.id}
            onClick={() => setOpen(update.id)}
          >
            <span class="game-update-meta">
              {releaseDateText(update.activatedAt)} · {updateKindLabel(update.reason)}
            </span>
            <span class="game-update-title">{update.title || "New version"}</span>
            <span class="game-update-excerpt">{updateExcerpt(update.markdown)}</span>
          </button>
        ))}
      </div>
      <button type="button" class="button" onClick={() => setOpen(updates[0]!.id)}>
        See all updates
      </button>
      {open !== null ? (
        <UpdatesDialog
          game={game}
          updates={updates}
          services={services}
          focus={open}
          history={history}
          setHistory={setHistory}
          onClose={() => setOpen(null)}
        />
      ) : null}
    </section>
  );
}

interface DialogProps {
  game: Game;
  updates: readonly GameUpdate[];
  services: StoreServices;
  focus: string;
  history: History;
  setHistory(update: (history: History) => History): void;
  onClose(): void;
}

function UpdatesDialog({ game, updates, services, focus, history, setHistory, onClose }: DialogProps) {
  const [loading, setLoading] = useState(false);
  const [failed, setFailed] = useState(false);
  const list = useRef<HTMLOListElement>(null);
  const modal = useModal(onClose);

  function load(cursor: string | null): void {
    setLoading(true);
    setFailed(false);
    gameReads(services.client)
      .updates(game.id, cursor, services.player)
      .then(
        (page) =>
          setHistory((old) => {
            const known = new Set(old.items.map((item) => item.id));
            return {
              items: [...old.items, ...page.items.filter((item) => !known.has(item.id))],
              cursor: page.nextCursor,
              loaded: true,
            };
          }),
        () => setFailed(true),
      )
      .finally(() => setLoading(false));
  }

  useEffect(() => {
    if (!history.loaded) load(null);
  }, []);
  const shown = history.items.length > 0 ? history.items : updates;
  useEffect(
    () => list.current?.querySelector(`[data-update="${CSS.escape(focus)}"]`)?.scrollIntoView({ block: "start" }),
    [focus, shown.length > 0],
  );

  return (
    <dialog class="dialog game-updates-dialog" aria-labelledby="updates-title" {...modal}>
      <div class="game-dialog-head">
        <div>
          <h2 id="updates-title">{game.title} updates</h2>
          <p>Every released version of {game.title}, newest first.</p>
        </div>
        <button type="button" class="button icon-button" aria-label="Close" onClick={onClose}>
          <X size={16} aria-hidden="true" />
        </button>
      </div>
      <ol class="game-update-list" ref={list}>
        {shown.map((update) => (
          <li key={update.id} data-update={update.id}>
            <p class="game-update-meta">
              {updateKindLabel(update.reason)} · {releaseDateText(update.activatedAt)}
            </p>
            <h3>{update.title || "New version"}</h3>
            <p class="update-notes">{update.markdown || "This version shipped without release notes."}</p>
          </li>
        ))}
      </ol>
      {failed ? <p role="alert">{UPDATES_FAILED_TEXT}</p> : null}
      {history.cursor !== null ? (
        <button type="button" class="button" disabled={loading} onClick={() => load(history.cursor)}>
          {loading ? "Loading…" : "Older updates"}
        </button>
      ) : null}
    </dialog>
  );
}
