// The comments list: the first page from the detail, then pages read with the current sort. A new
// sort (or a posted comment) reads again from the first page; later pages append what is new.

import { useEffect, useRef, useState } from "preact/hooks";
import { useLocalRunner } from "../../state/action-runner";
import type { StoreServices } from "../../kit/store-services";
import { gameReads } from "./game-client";
import type { CommentSort, CommentsPage, GameComment } from "./game-records";

export interface CommentsState {
  readonly sort: CommentSort;
  readonly items: GameComment[] | null;
  readonly total: number;
  readonly cursor: string | null;
  readonly loading: boolean;
  readonly failed: boolean;
}

export function appendNew(list: readonly GameComment[], page: readonly GameComment[]): GameComment[] {
  const known = new Set(list.map((comment) => comment.id));
  return [...list, ...page.filter((comment) => !known.has(comment.id))];
}

const fromPage = (sort: CommentSort, page: CommentsPage | null): CommentsState => ({
  sort,
  items: page ? page.items : null,
  total: page?.total ?? 0,
  cursor: page?.nextCursor ?? null,
  loading: false,
  failed: page === null,
});

/**
 * The list after the detail was read again for the same game: the player keeps the chosen sort and the
 * pages already shown. Under "Newest" the fresh first page leads and the older comments follow.
 */
export function keepOnReload(old: CommentsState, first: CommentsPage | null): CommentsState {
  if (old.items === null) return fromPage(old.sort, old.sort === "new" ? first : null);
  if (first === null || old.sort !== "new") return old;
  return { ...old, items: appendNew(first.items, old.items), total: first.total };
}

export function useComments(services: StoreServices, gameId: string, first: CommentsPage | null) {
  const [state, setState] = useState<CommentsState>(() => fromPage("new", first));
  // A page read runs in place of the one in flight on the list's runner; the list says what failed.
  const runner = useLocalRunner({ failureText: () => null });
  const shown = useRef({ gameId, first });
  useEffect(() => {
    if (shown.current.first === first && shown.current.gameId === gameId) return;
    const sameGame = shown.current.gameId === gameId;
    shown.current = { gameId, first };
    if (!sameGame) runner.drop("page");
    setState((old) => (sameGame ? keepOnReload(old, first) : fromPage("new", first)));
  }, [gameId, first]);

  async function read(sort: CommentSort, cursor: string | null): Promise<void> {
    setState((old) => ({ ...old, sort, loading: true, ...(cursor === null ? { failed: false } : {}) }));
    const outcome = await runner.latest("page", () =>
      gameReads(services.client).comments(gameId, { sort, cursor }, services.player),
    );
    if (outcome.ok) {
      const page = outcome.value;
      setState((old) => ({
        sort,
        items: cursor === null || old.items === null ? page.items : appendNew(old.items, page.items),
        total: page.total,
        cursor: page.nextCursor,
        loading: false,
        failed: false,
      }));
    } else if ("error" in outcome) setState((old) => ({ ...old, loading: false, failed: true }));
  }

  return {
    state,
    sortBy: (sort: CommentSort) => void read(sort, null),
    more: () => void read(state.sort, state.cursor),
    reload: () => void read(state.sort, null),
    reloadNewest: () => void read("new", null),
  };
}
