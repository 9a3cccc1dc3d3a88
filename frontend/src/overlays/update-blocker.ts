// The page's copy of the native update offer: the last "desktop-update" record, or the answer of a
// status or check request. The overlays draw the invite and the blocker from it.

import type { DesktopClient } from "../client/desktop-client";
import type { Unlisten } from "../native/bridge";
import { readUpdateRecord, type UpdateRecord } from "./update-record";
import { createStore } from "./store";

export const updateRecord = createStore<UpdateRecord | null>(null);

/** Takes an offer from any source; anything that is not a well-formed record clears it. */
export function acceptUpdate(value: unknown): void {
  updateRecord.set(readUpdateRecord(value));
}

/** Boot: asks `desktop_update` "status" and follows every "desktop-update" event for the page's life. */
export function startUpdateBlocker(client: Pick<DesktopClient, "onAppUpdate">): Promise<Unlisten> {
  return client.onAppUpdate(acceptUpdate).catch(() => () => undefined);
}
