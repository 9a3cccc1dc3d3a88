// Guarded page storage: a missing or failing storage reads as nothing and drops writes, so no storage
// fault ever reaches a view. Writes report whether they landed (the presentation write needs that).

export type StorageArea = "local" | "session";

function area(which: StorageArea): Storage | null {
  try {
    return which === "local" ? window.localStorage : window.sessionStorage;
  } catch {
    return null;
  }
}

export function readStored(which: StorageArea, key: string): string | null {
  try {
    return area(which)?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function writeStored(which: StorageArea, key: string, value: string): boolean {
  try {
    const storage = area(which);
    if (!storage) return false;
    storage.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}

export function removeStored(which: StorageArea, key: string): boolean {
  try {
    const storage = area(which);
    if (!storage) return false;
    storage.removeItem(key);
    return true;
  } catch {
    return false;
  }
}

/** Parses stored JSON; text that does not parse reads as undefined. */
export function readStoredJson(which: StorageArea, key: string): unknown {
  const text = readStored(which, key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}
