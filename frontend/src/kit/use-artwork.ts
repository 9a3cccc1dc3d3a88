// The image source of an artwork path: held sources at once, others loaded through the cache.

import { useEffect, useState } from "preact/hooks";
import type { ArtworkCache } from "./artwork-cache";

export type ArtworkState = { readonly source: string | null; readonly failed: boolean };

export function useArtwork(cache: ArtworkCache, path: string | null): ArtworkState {
  const [state, setState] = useState<ArtworkState>(() => ({
    source: path ? (cache.peek(path) ?? null) : null,
    failed: false,
  }));
  useEffect(() => {
    if (!path) {
      setState({ source: null, failed: true });
      return;
    }
    const held = cache.peek(path);
    if (held !== undefined) {
      // A card drawn with its held picture keeps its state, so it does not draw again after the frame.
      setState((now) => (now.source === held && !now.failed ? now : { source: held, failed: false }));
      return;
    }
    let current = true;
    setState({ source: null, failed: false });
    cache.load(path).then(
      (source) => current && setState({ source, failed: false }),
      () => current && setState({ source: null, failed: true }),
    );
    return () => {
      current = false;
    };
  }, [cache, path]);
  return state;
}
