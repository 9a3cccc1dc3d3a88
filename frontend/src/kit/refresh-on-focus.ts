// Refresh on focus: a view that is showing remembers when it last refreshed and, when the window gains
// focus or the page becomes visible five minutes or more later, refreshes again.

import { useEffect, useRef } from "preact/hooks";
import type { HostState } from "../native/bridge";

export const REFRESH_AFTER_MS = 300_000;

export interface FocusRefresh {
  /** A focus or visibility change: refreshes when visible and due. */
  wake(): void;
}

export function createFocusRefresh(
  refresh: () => void,
  isVisible: () => boolean,
  now: () => number = Date.now,
): FocusRefresh {
  let last = now();
  return {
    wake() {
      if (!isVisible() || now() - last < REFRESH_AFTER_MS) return;
      last = now();
      refresh();
    },
  };
}

/** Calls `refresh` on focus once five minutes have passed, while `active`. */
export function useRefreshOnFocus(host: HostState, active: boolean, refresh: () => void): void {
  const latest = useRef(refresh);
  latest.current = refresh;
  useEffect(() => {
    if (!active) return;
    const rule = createFocusRefresh(
      () => latest.current(),
      () => host.isVisible(),
    );
    return host.watch(() => rule.wake());
  }, [host, active]);
}
