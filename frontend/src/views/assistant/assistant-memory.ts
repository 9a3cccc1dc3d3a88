// What the assistant remembers for this window's session: that the player closed the panel, and each
// player's thread. Storage failures leave the panel working without memory.

export const CLOSED_KEY = "tz-assistant-closed";
export const threadKey = (player: string) => `tz-assistant-thread:${player}`;

function storage(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

export const remember = (key: string, value: string | null) => {
  try {
    if (value === null) storage()?.removeItem(key);
    else storage()?.setItem(key, value);
  } catch {
    // Not remembered; the panel still works.
  }
};

export const recall = (key: string) => {
  try {
    return storage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
};
