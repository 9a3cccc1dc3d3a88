// Impression observation for a served front page: elements register by row key and game id and count
// as seen once half of them is in view. Without a served id nothing is watched; a new page or player
// watches every registered element again.

import { useEffect, useMemo, useRef } from "preact/hooks";
import type { StoreEventRecorder } from "../../../client/store-event-recorder";
import type { FrontPage } from "../../../native/store-records";

interface Watched {
  readonly row: string;
  readonly gameId: string;
}

export type Watch = (row: string, gameId: string, place: string) => (element: Element | null) => void;

export function useImpressions(recorder: StoreEventRecorder, page: FrontPage | null, reader: string | null): Watch {
  const elements = useRef(new Map<Element, Watched>());
  const observer = useRef<IntersectionObserver | null>(null);

  useEffect(() => {
    recorder.served(page, reader);
    if (!page?.servedId || typeof IntersectionObserver === "undefined") return;
    const watching = new IntersectionObserver(
      (entries) => {
        for (const entry of entries) {
          const watched = elements.current.get(entry.target);
          if (!entry.isIntersecting || entry.intersectionRatio < 0.5 || !watched) continue;
          recorder.impression(watched.row, watched.gameId);
          watching.unobserve(entry.target);
        }
      },
      { threshold: 0.5 },
    );
    observer.current = watching;
    for (const element of elements.current.keys()) watching.observe(element);
    return () => {
      watching.disconnect();
      observer.current = null;
      recorder.flush();
    };
  }, [recorder, page, reader]);

  // One stable ref callback per place, row and game, so a render does not register an element again;
  // a game shown in two places (the hero and a carousel) has an element in each.
  const callbacks = useMemo(() => new Map<string, (element: Element | null) => void>(), []);
  return (row, gameId, place) => {
    const key = `${place}\0${row}\0${gameId}`;
    let callback = callbacks.get(key);
    if (!callback) {
      let current: Element | null = null;
      callback = (element) => {
        if (current) {
          elements.current.delete(current);
          observer.current?.unobserve(current);
        }
        current = element;
        if (!element) return;
        elements.current.set(element, { row, gameId });
        observer.current?.observe(element);
      };
      callbacks.set(key, callback);
    }
    return callback;
  };
}
