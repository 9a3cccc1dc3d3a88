// The app root: subscribes to the snapshot, connects, and shows the connection state until the
// navigation shell takes over this place.

import { useEffect, useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import { displayMessage } from "../client/native-error";
import type { PageSnapshot } from "../session/snapshot";

export const START_FAILED_TEXT = "Could not connect to Orlume Games. Try reconnecting below.";

export function App({ client }: { client: CachedClient }) {
  const [snapshot, setSnapshot] = useState<PageSnapshot | null>(null);
  const [notice, setNotice] = useState<string | null>(null);

  useEffect(() => {
    const unsubscribe = client.subscribe(setSnapshot);
    client.reconnect().catch(() => setNotice(START_FAILED_TEXT));
    return unsubscribe;
  }, [client]);

  useEffect(() => {
    if (snapshot && snapshot.connection !== "connected") client.cache.forget("");
  }, [client, snapshot?.connection]);

  const reconnect = () => {
    setNotice(null);
    client.reconnect().catch((error: unknown) => setNotice(displayMessage(error)));
  };

  const player = snapshot?.account.player;
  return (
    <div class="app" data-connection={snapshot?.connection ?? "connecting"}>
      <header class="app-header">
        <span class="brand">Orlume Games</span>
        {snapshot?.account.status === "signed_in" && player ? <span class="player">{player.name}</span> : null}
      </header>
      <main class="app-main">
        {notice ? (
          <p class="notice notice-error" role="alert">
            {notice}
          </p>
        ) : null}
        {snapshot?.connection === "disconnected" ? (
          <section class="notice notice-disconnected">
            <p>Orlume Games isn’t connected.</p>
            <button type="button" onClick={reconnect}>
              Reconnect
            </button>
          </section>
        ) : null}
        {snapshot?.connection === "connected" ? (
          <p class="library-count" data-testid="library-count">
            {snapshot.games.length === 1 ? "1 game" : `${snapshot.games.length} games`} in your library
          </p>
        ) : null}
      </main>
    </div>
  );
}
