// Keyed replies kept for a minute, with one shared load per key among concurrent readers.

export const FRESH_FOR_MS = 60_000;

interface Entry {
  value?: unknown;
  readAt?: number;
  hasValue: boolean;
  load?: Promise<unknown>;
}

export interface ResponseCache {
  readonly entries: ReadonlyMap<string, Readonly<Entry>>;
  read<T>(key: string, loader: () => Promise<T>): Promise<T>;
  /** The value held for `key`, fresh or not, also while a new load runs. */
  peek<T>(key: string): T | undefined;
  /** Removes every key that starts with `prefix` ("" forgets everything). */
  forget(prefix: string): void;
}

export function createResponseCache(now: () => number = Date.now): ResponseCache {
  const entries = new Map<string, Entry>();

  function settle(key: string, entry: Entry, outcome: { value: unknown } | null): void {
    if (entries.get(key) !== entry) return;
    entry.load = undefined;
    if (outcome) {
      entry.value = outcome.value;
      entry.readAt = now();
      entry.hasValue = true;
    } else if (!entry.hasValue) {
      entries.delete(key);
    }
  }

  return {
    entries,
    read<T>(key: string, loader: () => Promise<T>): Promise<T> {
      const held = entries.get(key);
      if (held?.load) return held.load as Promise<T>;
      if (held?.hasValue && now() - (held.readAt ?? 0) < FRESH_FOR_MS) return Promise.resolve(held.value as T);
      const entry: Entry = held ?? { hasValue: false };
      entries.set(key, entry);
      const load = loader().then(
        (value) => {
          settle(key, entry, { value });
          return value;
        },
        (error: unknown) => {
          settle(key, entry, null);
          throw error;
        },
      );
      entry.load = load;
      return load;
    },
    peek<T>(key: string): T | undefined {
      const entry = entries.get(key);
      return entry?.hasValue ? (entry.value as T) : undefined;
    },
    forget(prefix) {
      for (const key of [...entries.keys()]) if (key.startsWith(prefix)) entries.delete(key);
    },
  };
}
