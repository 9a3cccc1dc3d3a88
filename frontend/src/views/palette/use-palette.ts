// What the open palette draws from: the assistant's state, the player's recent searches and the rows
// for what is typed, each following the shell's state.

import { useMemo, useState } from "preact/hooks";
import type { PageName } from "../../shell/route";
import { useShell } from "../../shell/services";
import { effectiveTheme, systemPrefersDark } from "../../shell/theme";
import { socialCounts } from "../../session/snapshot";
import { createStore, useStore } from "../../state/store";
import { assistantStoreSlot } from "../assistant/assistant-shell";
import type { AssistantSnapshot } from "../assistant/assistant-store";
import { actionEntries, pageEntries } from "./palette-entries";
import { paletteResults, type PaletteResults } from "./palette-results";
import { usePaletteState } from "./palette-state";
import { readRecent, withSearch, writeRecent } from "./recent-searches";

const NO_ASSISTANT = createStore<AssistantSnapshot | null>(null);

/**
 * The ask row exists while the page has an assistant that is not restricted for the account's age;
 * the panel moves aside while the assistant's dock is open beside it.
 */
export function useAssistant(): { askOffered: boolean; docked: boolean } {
  const store = useStore(assistantStoreSlot);
  const state = useStore<AssistantSnapshot | null>(store ? store.state : NO_ASSISTANT);
  return {
    askOffered: store !== null && state?.restricted !== "age",
    docked: state !== null && state.visible && state.expanded && !state.restricted,
  };
}

/** The player's recent searches as read at opening; a search or a clear is written at once. */
export function useRecentSearches(player: string | null) {
  const [list, setList] = useState(() => readRecent(player));
  const keep = (next: string[]) => {
    writeRecent(player, next);
    setList(next);
  };
  return { list, remember: (query: string) => keep(withSearch(list, query)), clear: () => keep([]) };
}

export function usePaletteResults(
  query: string,
  recent: readonly string[],
  available: (page: PageName) => boolean,
): PaletteResults {
  const { client, snapshot, presentation } = useShell();
  const games = useStore(usePaletteState().games.state);
  const { askOffered } = useAssistant();
  const connected = snapshot.connection === "connected";
  const signedIn = snapshot.player !== null;
  const theme = effectiveTheme(presentation.theme, systemPrefersDark());
  const social = socialCounts(snapshot) !== null;
  return useMemo(
    () =>
      paletteResults({
        query,
        games: games.games,
        loading: connected && !games.failed,
        recent,
        pages: pageEntries(social, available),
        actions: actionEntries(theme, signedIn),
        askOffered,
      }),
    [query, games, connected, recent, social, available, theme, signedIn, askOffered],
  );
}
