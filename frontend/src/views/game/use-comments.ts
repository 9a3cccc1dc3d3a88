// The comments list: the first page from the detail, then pages read with the current sort. A new
// sort (or a posted comment) reads again from the first page; later pages append what is new.

import { useEffect, useRef, useState } from "preact/hooks";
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

export function useComments(services: StoreServices, gameId: string, first: CommentsPage | null) {
  const [state, setState] = useState<CommentsState>(() => fromPage("new", first));
  const request = useRef(0);
  useEffect(() => setState(fromPage("new", first)), [gameId, first]);

  function read(sort: CommentSort, cursor: string | null): void {
    const number = ++request.current;
    setState((old) => ({ ...old, sort, loading: true, ...(cursor === null ? { failed: false } : {}) }));
    gameReads(services.client)
      .comments(gameId, { sort, cursor }, services.player)
      .then(
        (page) => {
          if (number !== request.current) return;
          setState((old) => ({
            sort,
            items: cursor === null || old.items === null ? page.items : appendNew(old.items, page.items),
            total: page.total,
            cursor: page.nextCursor,
            loading: false,
            failed: false,
          }));
        },
        () => number === request.current && setState((old) => ({ ...old, loading: false, failed: true })),
      );
  }

  return {
    state,
    sortBy: (sort: CommentSort) => read(sort, null),
    more: () => read(state.sort, state.cursor),
    reload: () => read(state.sort, null),
    reloadNewest: () => read("new", null),
  };
}

export type CommentsList = ReturnType<typeof useComments>;
