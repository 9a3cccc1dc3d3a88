// The page's one store-event recorder, wired to the client: it reads the signed-in player at queueing
// time, sends through `storeEvents`, flushes when the page is hidden, and reports installs whenever
// the library changes.

import type { DesktopClient } from "../client/desktop-client";
import { createStoreEventRecorder, type StoreEventRecorder } from "../client/store-event-recorder";

export function createPageRecorder(client: DesktopClient, page: EventTarget = window): StoreEventRecorder {
  const recorder = createStoreEventRecorder({
    reader: () => client.session.snapshot.player,
    send: (reader, events) => client.storeEvents(reader, events),
  });
  page.addEventListener("pagehide", () => recorder.flush());
  let library = client.session.snapshot.library;
  client.subscribe((snapshot) => {
    if (snapshot.library === library) return;
    library = snapshot.library;
    for (const game of snapshot.games) if (game.installed) recorder.installed(game.id);
  });
  return recorder;
}
