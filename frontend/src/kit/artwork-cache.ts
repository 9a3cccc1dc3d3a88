// Artwork by path, fetched once and kept under a size budget with least-recently-used eviction. The
// app root makes the one cache of the page and hands it down in the shell's services; concurrent requests for a path share one load, and a prefetch runs at most four
// loads at a time.

export const ARTWORK_BUDGET = 96 * 1_048_576;
export const PREFETCH_WORKERS = 4;

/** Paths of images shipped with the page rather than read from the native side. */
const SHIPPED_PREFIXES = ["/mods/", "/ideas/starter/"];

export interface ArtworkSources {
  /** Reads one image source (the native `artwork` operation). */
  fetch(path: string): Promise<string>;
  /** Decodes a source ahead of showing it; its failures are ignored. */
  decode?(source: string): Promise<void>;
  /** The shipped image for a shipped path, if the page has one. */
  shipped?(path: string): string | undefined;
  /** The budget in characters of held sources. */
  budget?: number;
}

export interface ArtworkCache {
  /** The held source, marked most recently used; undefined when not loaded. */
  peek(path: string): string | undefined;
  load(path: string): Promise<string>;
  /** Loads the distinct, non-empty paths not yet held, at most four at a time, in list order. */
  prefetch(paths: readonly string[]): Promise<void>;
  /** Characters held, for the budget. */
  readonly heldLength: number;
  readonly heldPaths: readonly string[];
}

interface Entry {
  source?: string;
  load?: Promise<string>;
}

export function createArtworkCache(sources: ArtworkSources): ArtworkCache {
  const budget = sources.budget ?? ARTWORK_BUDGET;
  const entries = new Map<string, Entry>();
  let heldLength = 0;

  function touch(path: string, entry: Entry): void {
    entries.delete(path);
    entries.set(path, entry);
  }

  function evictFor(kept: string): void {
    for (const [path, entry] of entries) {
      if (heldLength <= budget) return;
      if (path === kept || entry.source === undefined) continue;
      heldLength -= entry.source.length;
      entries.delete(path);
    }
  }

  async function read(path: string): Promise<string> {
    if (SHIPPED_PREFIXES.some((prefix) => path.startsWith(prefix))) {
      const shipped = sources.shipped?.(path);
      if (shipped === undefined) throw new Error(`no shipped image at ${path}`);
      return shipped;
    }
    const source = await sources.fetch(path);
    await sources.decode?.(source).catch(() => undefined);
    return source;
  }

  function load(path: string): Promise<string> {
    const held = entries.get(path);
    if (held?.source !== undefined) {
      touch(path, held);
      return Promise.resolve(held.source);
    }
    if (held?.load) return held.load;
    const entry: Entry = {};
    entry.load = read(path).then(
      (source) => {
        entry.load = undefined;
        entry.source = source;
        heldLength += source.length;
        touch(path, entry);
        evictFor(path);
        return source;
      },
      (error: unknown) => {
        if (entries.get(path) === entry) entries.delete(path);
        throw error;
      },
    );
    entries.set(path, entry);
    return entry.load;
  }

  return {
    peek(path) {
      const entry = entries.get(path);
      if (entry?.source === undefined) return undefined;
      touch(path, entry);
      return entry.source;
    },
    load,
    async prefetch(paths) {
      const queue = [...new Set(paths)].filter((path) => path !== "" && !entries.has(path));
      const worker = async () => {
        for (let path = queue.shift(); path !== undefined; path = queue.shift()) {
          await load(path).catch(() => undefined);
        }
      };
      await Promise.all(Array.from({ length: Math.min(PREFETCH_WORKERS, queue.length) }, worker));
    },
    get heldLength() {
      return heldLength;
    },
    get heldPaths() {
      return [...entries.entries()].filter(([, entry]) => entry.source !== undefined).map(([path]) => path);
    },
  };
}

/** Decodes an image source in the page, ignoring what cannot be decoded. */
export function decodeImage(source: string): Promise<void> {
  const image = new Image();
  image.src = source;
  return image.decode().catch(() => undefined);
}
