// How many of a long list's cards are drawn: a first screenful and more whenever the end of what is
// drawn comes near the view. A search over the whole catalogue may show thousands of games; drawing
// them all on every keystroke would cost many frames, while a player sees a few dozen at a time.

import type { RefObject } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";

export const GRID_STEP = 48;
/** How far below the view the end of the drawn cards starts the next step. */
const AHEAD = "0px 0px 1200px 0px";

/** The count to draw, back to one step whenever `restart` changes, and the marker to place after the cards. */
export function useGrowingGrid(total: number, restart: unknown): { drawn: number; end: RefObject<HTMLDivElement> } {
  const [limit, setLimit] = useState(GRID_STEP);
  const end = useRef<HTMLDivElement>(null);
  useEffect(() => setLimit(GRID_STEP), [restart]);
  const drawn = Math.min(total, limit);
  useEffect(() => {
    const marker = end.current;
    if (!marker || drawn >= total || typeof IntersectionObserver === "undefined") return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setLimit((now) => now + GRID_STEP);
      },
      { rootMargin: AHEAD },
    );
    observer.observe(marker);
    return () => observer.disconnect();
  }, [drawn, total]);
  return { drawn, end };
}
