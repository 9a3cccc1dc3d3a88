// How many of a long list's cards are drawn: a first screenful and another whenever the end of what is
// drawn comes near the view. A search over the whole catalogue may show thousands of games; drawing them
// all, or even a few screens of them, on every keystroke would cost frames, while a player sees a dozen
// or two at a time.

import type { RefObject } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";

/** About a screenful of cards in the window the client opens with; a larger window fills in step by step. */
export const GRID_STEP = 24;
/** How far below the view the end of the drawn cards starts the next step: less than the first step's
 * overhang below a window, so a keystroke draws one step and no more until the player scrolls. */
const AHEAD = "0px 0px 600px 0px";

interface Grown {
  readonly restart: unknown;
  readonly limit: number;
}

/** The count to draw, back to one step in the very render where `restart` changes, and the marker to
 * place after the cards. */
export function useGrowingGrid(total: number, restart: unknown): { drawn: number; end: RefObject<HTMLDivElement> } {
  const [grown, setGrown] = useState<Grown>({ restart, limit: GRID_STEP });
  const end = useRef<HTMLDivElement>(null);
  // A step grown for an earlier search never draws for this one, not even for one render.
  const limit = grown.restart === restart ? grown.limit : GRID_STEP;
  const drawn = Math.min(total, limit);
  useEffect(() => {
    const marker = end.current;
    if (!marker || drawn >= total || typeof IntersectionObserver === "undefined") return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setGrown({ restart, limit: limit + GRID_STEP });
      },
      { rootMargin: AHEAD },
    );
    observer.observe(marker);
    return () => observer.disconnect();
  }, [drawn, total, restart, limit]);
  return { drawn, end };
}
