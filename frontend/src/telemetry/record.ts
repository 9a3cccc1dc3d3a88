// Product analytics of the page: events go one by one to the native side, which validates, samples and
// sends them. Nothing here may throw or wait; a lost event is never worth a broken page.

import type { Json } from "../native/records";
import { screenEvents, type ScreenRoute } from "./screen-events";

export interface AnalyticsSink {
  analytics?(event: string, properties?: Record<string, Json>): void;
}

let sink: AnalyticsSink | null = null;

/** The boot hands over the client once; before that (and in tests without one) events are dropped. */
export function setAnalyticsSink(next: AnalyticsSink | null): void {
  sink = next;
}

export function recordEvent(name: string, properties: Record<string, unknown> = {}): void {
  try {
    sink?.analytics?.(name, properties as Record<string, Json>);
  } catch {
    // Analytics never shows an error.
  }
}

/** Called after every change of the current route: "$screen", and "game_viewed" or "platform_browsed". */
export function recordScreen(route: ScreenRoute | string): void {
  try {
    for (const [name, properties] of screenEvents(typeof route === "string" ? { page: route } : route)) {
      recordEvent(name, properties);
    }
  } catch {
    // A malformed route record sends nothing.
  }
}
