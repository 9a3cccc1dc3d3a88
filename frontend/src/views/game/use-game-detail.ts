// The game detail for the page's key (connection, player, game): cleared when the key changes, read
// when connected, kept on a later failure for the same key, read again on focus after five minutes
// and when the trailer asks for fresh links. Replies for a superseded key are dropped.

import { useCallback, useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import { useRefreshOnFocus } from "../../kit/refresh-on-focus";
import type { StoreServices } from "../../kit/store-services";
import { gameReads } from "./game-client";
import type { GameDetail } from "./game-records";

export interface DetailSlot {
  readonly key: string;
  readonly value: GameDetail | null;
  readonly failed: boolean;
}

export function useGameDetail(services: StoreServices, game: string) {
  const { client, connected, player, snapshot } = services;
  const key = `${snapshot.connection}:${player ?? ""}:${game}`;
  const [slot, setSlot] = useState<DetailSlot>({ key, value: null, failed: false });
  const [reloads, setReloads] = useState(0);
  const current = slot.key === key ? slot : { key, value: null, failed: false };

  useLatestRead(
    connected ? () => gameReads(client).detail(game, player) : null,
    {
      answer: (value) => setSlot({ key, value, failed: false }),
      failed: () => setSlot((old) => (old.key === key && old.value ? old : { key, value: null, failed: true })),
    },
    [client, key, reloads],
  );

  const reload = useCallback(() => setReloads((count) => count + 1), []);
  useRefreshOnFocus(client.bridge.host, connected, reload);
  return { detail: current.value, failed: current.failed, reload };
}
