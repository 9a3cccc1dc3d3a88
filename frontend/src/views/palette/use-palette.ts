// What the open palette draws from: the player's recent searches and the rows for what is typed,
// each following the shell's state.

import { useMemo, useState } from "preact/hooks";
import type { PageName } from "../../shell/route";
import { useShell } from "../../shell/services";
import { effectiveTheme, systemPrefersDark } from "../../shell/theme";
import { socialCounts } from "../../session/snapshot";
import { useStore } from "../../state/store";
import { useViewParts } from "../../kit/view-parts";
import { actionEntries, pageEntries } from "./palette-entries";
import { paletteResults, type PaletteResults } from "./palette-results";
import { usePaletteState } from "./palette-state";
import { readRecent, withSearch, writeRecent } from "./recent-searches";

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
  const { askOffered } = useViewParts().assistant.usePalette();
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
