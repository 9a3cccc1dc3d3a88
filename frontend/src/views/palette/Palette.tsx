// The command palette's modal dialog, opened by the header's trigger, by Ctrl+K or Cmd+K anywhere and
// by "/" outside text fields. It is drawn beside the pages, not in the header, so its presses never
// reach the header's drag region.

import "./palette.css";
import { Search } from "lucide-preact";
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import type { PageName } from "../../shell/route";
import { useShell } from "../../shell/services";
import { isTextField } from "../../shell/shortcuts";
import { useStore, type Store } from "../../state/store";
import { useViewParts } from "../../kit/view-parts";
import { recordEvent } from "../../telemetry/record";
import { paletteShortcut, rowKey, stepped } from "./palette-keys";
import { activationText, gamesShown, resultCountBucket, type PaletteItem } from "./palette-results";
import { runItem } from "./palette-run";
import { listSession, onMac, usePaletteState } from "./palette-state";
import { PaletteList } from "./PaletteList";
import { usePaletteResults, useRecentSearches } from "./use-palette";

function installPaletteShortcuts(paletteOpen: Store<boolean>, win: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    const which = paletteShortcut(event, paletteOpen.get(), isTextField(event.target));
    if (!which) return;
    event.preventDefault();
    paletteOpen.set(which === "open" || !paletteOpen.get());
  };
  win.addEventListener("keydown", onKey);
  return () => win.removeEventListener("keydown", onKey);
}

interface DialogProps {
  /** The shell's sign-out rule (a confirmation while a game runs). */
  signOut(): void;
  /** Whether the page has a view, so the palette never offers a page it cannot show. */
  available(page: PageName): boolean;
}

/** Holds the palette's shortcuts and text for the page's life; the dialog itself only while open. */
export function PaletteDialog(props: DialogProps) {
  const { snapshot } = useShell();
  const { open: paletteOpen, games: list } = usePaletteState();
  const open = useStore(paletteOpen);
  const [query, setQuery] = useState("");
  const session = listSession(snapshot);
  useEffect(() => list.follow(session), [list, session.connected, session.signedIn]);
  useEffect(() => installPaletteShortcuts(paletteOpen), [paletteOpen]);
  return open ? <PaletteModal {...props} query={query} setQuery={setQuery} /> : null;
}

interface ModalProps extends DialogProps {
  query: string;
  setQuery(query: string): void;
}

function PaletteModal({ signOut, available, query, setQuery }: ModalProps) {
  const services = useShell();
  const { client, snapshot } = services;
  const { open: paletteOpen, games: list } = usePaletteState();
  const parts = useViewParts().assistant;
  const assistantLink = parts.usePalette();
  const { docked } = assistantLink;
  const recent = useRecentSearches(snapshot.player);
  const results = usePaletteResults(query, recent.list, available);
  const [selected, setSelected] = useState(0);
  const dialog = useRef<HTMLDialogElement>(null);
  const field = useRef<HTMLInputElement>(null);
  const assistant = useRef<HTMLDivElement>(null);
  const escapeInAssistant = useRef(false);

  useLayoutEffect(() => {
    const element = dialog.current;
    if (!element) return;
    if (!element.open) element.showModal();
    field.current?.select();
    assistantLink.opened(element, () => paletteOpen.set(false));
    return () => {
      assistantLink.closed();
      element.close();
    };
  }, []);
  const session = listSession(snapshot);
  useEffect(() => list.load(session), [list, session.connected, session.signedIn]);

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
      recent.remember(typed);
      recordEvent("search_performed", { result_count: resultCountBucket(gamesShown(results)) });
    }
    close();
    const gameRows: readonly PaletteItem[] = results.items.filter((row) => row.kind === "game");
    runItem(item, gameRows.indexOf(item), { services, signOut, ask: assistantLink.ask });
  };
  const escape = () => (query !== "" ? edit("") : close());

  const onKeyDown = (event: KeyboardEvent) => {
    // Keys typed in the assistant's panel belong to it; an Escape there must not cancel the palette
    // either. The path is the one at dispatch: the dock may have redrawn its field away since.
    const inAssistant = assistant.current !== null && event.composedPath().includes(assistant.current);
    escapeInAssistant.current = inAssistant && event.key === "Escape";
    if (inAssistant) return;
    if (event.isComposing) return;
    const key = rowKey(event);
    if (!key) return;
    event.preventDefault();
    if (key === "escape") return escape();
    if (key === "activate") return chosen ? activate(chosen) : undefined;
    setSelected(stepped(current, results.items.length, key === "next" ? 1 : -1));
  };

  return (
    <dialog
      ref={dialog}
      class="palette"
      aria-label="Search Orlume Games"
      data-docked={docked}
      onKeyDown={onKeyDown}
      onCancel={(event) => {
        event.preventDefault();
        if (!escapeInAssistant.current) escape();
        escapeInAssistant.current = false;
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
        <PaletteList
          results={results}
          query={query}
          current={current}
          select={setSelected}
          activate={activate}
          clearRecent={recent.clear}
        />
        <footer class="palette-footer">
          <span>
            <kbd>↑</kbd>
            <kbd>↓</kbd> Navigate
          </span>
          <span>
            <kbd>{onMac() ? "⌘" : "Ctrl"}</kbd>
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
        <parts.InPalette />
      </div>
    </dialog>
  );
}
