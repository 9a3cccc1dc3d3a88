// The shop's list states: the skeleton while the first page loads, and the row that loads the next one.

import { useEffect, useRef } from "preact/hooks";
import type { ItemList } from "./use-item-list";

export function ItemsSkeleton() {
  return (
    <div class="shop-grid" aria-busy="true">
      <span class="visually-hidden" role="status">
        Loading items.
      </span>
      {Array.from({ length: 4 }, (_, index) => (
        <span class="skeleton-card" key={index} aria-hidden="true">
          <span class="skeleton-art" />
          <span class="skeleton-line" />
        </span>
      ))}
    </div>
  );
}

/** Loads the next page when it comes within 300 pixels of view, or on its button. */
export function MoreRow({ list }: { list: ItemList }) {
  const row = useRef<HTMLDivElement>(null);
  const idle = list.cursor !== null && !list.loading && !list.failed;
  useEffect(() => {
    const element = row.current;
    if (!element || !idle) return;
    const watcher = new IntersectionObserver(
      (entries) => entries.some((entry) => entry.isIntersecting) && list.loadMore(),
      {
        rootMargin: "300px",
      },
    );
    watcher.observe(element);
    return () => watcher.disconnect();
  }, [idle, list.loadMore]);
  if (list.cursor === null && !list.failed) return null;
  return (
    <div class="shop-more" ref={row}>
      {list.failed ? <p role="alert">More items couldn’t load. Your current items are still here.</p> : null}
      <button type="button" class="button" disabled={list.loading} onClick={list.failed ? list.retry : list.loadMore}>
        {list.loading ? "Loading…" : list.failed ? "Try again" : "Load more items"}
      </button>
    </div>
  );
}
