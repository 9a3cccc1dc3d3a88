// The page's copy of the native update offer: the last "desktop-update" record, or the answer of a
// status or check request. The overlays draw the invite and the blocker from it.

import type { DesktopClient } from "../client/desktop-client";
import type { Unlisten } from "../native/bridge";
import { createStore, type Store } from "../state/store";
import { readUpdateRecord, type UpdateRecord } from "./update-record";

export interface UpdateOffer {
  readonly record: Store<UpdateRecord | null>;
  /** Takes an offer from any source; anything that is not a well-formed record clears it. */
  accept(value: unknown): void;
  /** Boot: asks `desktop_update` "status" and follows every "desktop-update" event for the page's life. */
  follow(client: Pick<DesktopClient, "onAppUpdate">): Promise<Unlisten>;
}

export function createUpdateOffer(): UpdateOffer {
  const record = createStore<UpdateRecord | null>(null);
  const accept = (value: unknown) => record.set(readUpdateRecord(value));
  return {
    record,
    accept,
    follow: (client) => client.onAppUpdate(accept).catch(() => () => undefined),
  };
}
