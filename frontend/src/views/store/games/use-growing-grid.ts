// How many of a long list's cards are drawn: a first screenful and another whenever the end of what is
// drawn comes near the view. A search over the whole catalogue may show thousands of games; drawing them
// all, or even a few screens of them, on every keystroke would cost frames, while a player sees five to
// ten at a time.

import type { RefObject } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";

/** The cards a keystroke draws: in the window the client opens with, the header and toolbar leave room for
 * one row of five, so a step covers it and starts the next; a taller window fills in a step a frame. */
export const GRID_STEP = 6;
/** How far below the view the end of the drawn cards starts the next step: a card's height and more, so a
 * scrolling player meets drawn cards, yet less than the first step's overhang below the window the client
 * opens with, so there a keystroke draws one step and no more until the player scrolls. */
const AHEAD = "0px 0px 400px 0px";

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
