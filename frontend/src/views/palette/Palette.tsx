// The command palette: the header's "Search games" trigger and the modal dialog it opens (also with
// Ctrl+K or Cmd+K anywhere, and "/" outside text fields). The dialog is drawn beside the pages, not in
// the header, so its presses never reach the header's drag region.

import "./palette.css";
import { Search } from "lucide-preact";
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import type { PageName } from "../../shell/route";
import { useShell } from "../../shell/services";
import { isTextField } from "../../shell/shortcuts";
import { effectiveTheme, systemPrefersDark } from "../../shell/theme";
import { isMacPlatform } from "../../shell/window-frame";
import { socialCounts, type PageSnapshot } from "../../session/snapshot";
import { createStore, useStore } from "../../state/store";
import { recordEvent } from "../../telemetry/record";
import { PaletteAssistant } from "../assistant/AssistantPanel";
import { assistantStoreSlot } from "../assistant/assistant-shell";
import type { AssistantSnapshot } from "../assistant/assistant-store";
import type { ListSession } from "./game-list";
import { actionEntries, pageEntries } from "./palette-entries";
import { paletteShortcut, rowKey, stepped } from "./palette-keys";
import { activationText, gamesShown, paletteResults, resultCountBucket, type PaletteItem } from "./palette-results";
import { runItem } from "./palette-run";
import { gameListFor, paletteOpen } from "./palette-state";
import { PaletteRow } from "./PaletteRow";
import { readRecent, withSearch, writeRecent } from "./recent-searches";

const mac = () => isMacPlatform(navigator.userAgent);

const listSession = (snapshot: PageSnapshot): ListSession => ({ connected: snapshot.connection === "connected", signedIn: snapshot.player !== null });

export function PaletteTrigger() {
  const { client, snapshot } = useShell();
  const warm = () => gameListFor(client).load(listSession(snapshot));
  return (
    <button
      type="button"
      class="palette-trigger"
      aria-keyshortcuts={mac() ? "Meta+K" : "Control+K"}
      onPointerEnter={warm}
      onFocus={warm}
      onClick={() => paletteOpen.set(true)}
    >
      <Search size={16} aria-hidden="true" />
      <span class="palette-trigger-label">Search games</span>
      <kbd class="palette-trigger-keys" aria-hidden="true">
        {mac() ? "⌘" : "Ctrl"} K
      </kbd>
    </button>
  );
}

function installPaletteShortcuts(win: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    const which = paletteShortcut(event, paletteOpen.get(), isTextField(event.target));
    if (!which) return;
    event.preventDefault();
    paletteOpen.set(which === "open" || !paletteOpen.get());
  };
  win.addEventListener("keydown", onKey);
  return () => win.removeEventListener("keydown", onKey);
}

const NO_ASSISTANT = createStore<AssistantSnapshot | null>(null);

/**
 * The ask row exists while the page has an assistant that is not restricted for the account's age;
 * the panel moves aside while the assistant's dock is open beside it.
 */
function useAssistant(): { askOffered: boolean; docked: boolean } {
  const store = useStore(assistantStoreSlot);
  const state = useStore<AssistantSnapshot | null>(store ? store.state : NO_ASSISTANT);
  return { askOffered: store !== null && state?.restricted !== "age", docked: state !== null && state.visible && state.expanded && !state.restricted };
}

interface DialogProps {
  /** The shell's sign-out rule (a confirmation while a game runs). */
  signOut(): void;
  /** Whether the page has a view, so the palette never offers a page it cannot show. */
  available(page: PageName): boolean;
}

/** Holds the palette's shortcuts and text for the page's life; the dialog itself only while open. */
export function PaletteDialog(props: DialogProps) {
  const { client, snapshot } = useShell();
  const open = useStore(paletteOpen);
  const [query, setQuery] = useState("");
  const list = gameListFor(client);
  const session = listSession(snapshot);
  useEffect(() => list.follow(session), [list, session.connected, session.signedIn]);
  useEffect(() => installPaletteShortcuts(), []);
  return open ? <PaletteModal {...props} query={query} setQuery={setQuery} /> : null;
}

interface ModalProps extends DialogProps {
  query: string;
  setQuery(query: string): void;
}

function PaletteModal({ signOut, available, query, setQuery }: ModalProps) {
  const services = useShell();
  const { client, snapshot } = services;
  const player = snapshot.player;
  const connected = snapshot.connection === "connected";
  const list = gameListFor(client);
  const games = useStore(list.state);
  const { askOffered, docked } = useAssistant();
  const [recent, setRecent] = useState(() => readRecent(player));
  const [selected, setSelected] = useState(0);
  const dialog = useRef<HTMLDialogElement>(null);
  const field = useRef<HTMLInputElement>(null);
  const assistant = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const element = dialog.current;
    if (!element) return;
    if (!element.open) element.showModal();
    field.current?.select();
    assistantStoreSlot.get()?.paletteOpened(element);
    return () => {
      assistantStoreSlot.get()?.paletteClosed();
      element.close();
    };
  }, []);
  const session = listSession(snapshot);
  useEffect(() => list.load(session), [list, session.connected, session.signedIn]);

  const theme = effectiveTheme(services.presentation.theme, systemPrefersDark());
  const social = socialCounts(snapshot) !== null;
  const results = useMemo(
    () =>
      paletteResults({
        query,
        games: games.games,
        loading: connected && !games.failed,
        recent,
        pages: pageEntries(social, available),
        actions: actionEntries(theme, player !== null),
        askOffered,
      }),
    [query, games, connected, recent, social, available, theme, player, askOffered],
  );
  const current = Math.min(selected, Math.max(0, results.items.length - 1));
  const chosen = results.items[current];

  useEffect(() => {
    dialog.current?.querySelector("[aria-selected='true']")?.scrollIntoView({ block: "nearest" });
  }, [current, results]);

  const close = () => {
    setSelected(0);
    paletteOpen.set(false);
  };
  const edit = (text: string) => {
    setQuery(text);
    setSelected(0);
  };
  const activate = (item: PaletteItem) => {
    if (item.kind === "recent") {
      edit(item.query);
      field.current?.focus();
      return;
    }
    const typed = query.trim();
    if (typed !== "") {
      const next = withSearch(recent, typed);
      writeRecent(player, next);
      setRecent(next);
      recordEvent("search_performed", { result_count: resultCountBucket(gamesShown(results)) });
    }
    close();
    const gameRows: readonly PaletteItem[] = results.items.filter((row) => row.kind === "game");
    runItem(item, gameRows.indexOf(item), { services, signOut });
  };
  const escape = () => (query !== "" ? edit("") : close());
  const clearRecent = () => {
    writeRecent(player, []);
    setRecent([]);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    // Keys typed in the assistant's dock belong to the dock, Escape included (it must not cancel the
    // dialog). The path is the one at dispatch: the dock may have redrawn its field away since.
    if (assistant.current && event.composedPath().includes(assistant.current)) {
      if (event.key === "Escape") event.preventDefault();
      return;
    }
    if (event.isComposing) return;
    const key = rowKey(event);
    if (!key) return;
    event.preventDefault();
    if (key === "escape") return escape();
    if (key === "activate") return chosen ? activate(chosen) : undefined;
    setSelected(stepped(current, results.items.length, key === "next" ? 1 : -1));
  };

  let index = 0;
  return (
    <dialog
      ref={dialog}
      class="palette"
      aria-label="Search Orlume Games"
      data-docked={docked}
      onKeyDown={onKeyDown}
      onCancel={(event) => {
        event.preventDefault();
        escape();
      }}
      // The browser closed it by itself; the close event of a dialog already taken away comes too late to count.
      onClose={() => dialog.current && paletteOpen.set(false)}
      onClick={(event) => event.target === dialog.current && close()}
    >
      <div class="palette-panel palette-body">
        <div class="palette-field">
          <Search size={18} aria-hidden="true" />
          <input
            ref={field}
            type="text"
            role="combobox"
            aria-expanded="true"
            aria-controls="palette-results"
            aria-activedescendant={chosen ? `palette-row-${current}` : undefined}
            aria-label="Search games, categories and pages"
            placeholder="Search games and more"
            autoComplete="off"
            spellcheck={false}
            value={query}
            onInput={(event) => edit(event.currentTarget.value)}
          />
          <kbd class="palette-esc">esc</kbd>
        </div>
        <div class="palette-results" id="palette-results" role="listbox" aria-label="Results">
          {results.groups.map((group, groupIndex) => (
            <div class="palette-group" role="group" aria-label={group.title ?? undefined} key={group.title ?? `untitled-${groupIndex}`}>
              {group.title ? (
                <div class="palette-group-head">
                  <span class="palette-group-title">{group.title}</span>
                  {group.title === "Recent searches" ? (
                    <button type="button" class="palette-clear" onClick={clearRecent}>
                      Clear
                    </button>
                  ) : null}
                </div>
              ) : null}
              {group.items.map((item) => {
                const at = index++;
                return <PaletteRow key={at} item={item} id={`palette-row-${at}`} selected={at === current} select={() => setSelected(at)} activate={() => activate(item)} />;
              })}
            </div>
          ))}
          {results.loadingPopular ? <PopularPlaceholder /> : null}
          {results.nothing ? <p class="palette-nothing">Nothing here matches “{query.trim()}” yet.</p> : null}
        </div>
        <footer class="palette-footer">
          <span>
            <kbd>↑</kbd>
            <kbd>↓</kbd> Navigate
          </span>
          <span>
            <kbd>{mac() ? "⌘" : "Ctrl"}</kbd>
            <kbd>K</kbd> to open and close
          </span>
          {chosen ? (
            <span class="palette-footer-action">
              {activationText(chosen)} <kbd>↵</kbd>
            </span>
          ) : null}
        </footer>
      </div>
      <div class="palette-assistant" ref={assistant}>
        <PaletteAssistant />
      </div>
    </dialog>
  );
}

function PopularPlaceholder() {
  return (
    <div class="palette-group" aria-busy="true" aria-label="Popular">
      <div class="palette-group-head">
        <span class="palette-group-title">Popular</span>
      </div>
      {Array.from({ length: 5 }, (_, row) => (
        <div class="palette-row palette-row-game palette-row-placeholder" key={row} aria-hidden="true">
          <span class="palette-art" />
          <span class="palette-placeholder-line" />
        </div>
      ))}
    </div>
  );
}
