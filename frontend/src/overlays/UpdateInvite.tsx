// "Update ready": a downloaded, optional update. "Later" hides this version for the page's life;
// a refused restart shows why and lets the player try again.

import { useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import { installFailure } from "./update-texts";
import type { UpdateRecord } from "./update-record";

interface Props {
  client: CachedClient;
  record: UpdateRecord;
  onPostpone: (version: string) => void;
}

export function UpdateInvite({ client, record, onPostpone }: Props) {
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  const restart = () => {
    setBusy(true);
    client.restartToUpdate().then(
      () => setBusy(false),
      (error: unknown) => {
        const { text, reconnect } = installFailure(error);
        if (reconnect) client.reconnect().catch(() => undefined);
        setFailure(text);
        setBusy(false);
      },
    );
  };

  return (
    <div class="notice notice-update" data-testid="update-invite">
      <p>{failure ?? "Update ready"}</p>
      <button type="button" class="button" disabled={busy} onClick={() => onPostpone(record.version)}>
        Later
      </button>
      <button type="button" class="button button-primary" disabled={busy} onClick={restart}>
        Restart to update
      </button>
    </div>
  );
}
