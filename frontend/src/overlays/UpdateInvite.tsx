// "Update ready": a downloaded, optional update. "Later" hides this version for the page's life;
// a refused restart shows why and lets the player try again.

import { useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import { useLocalRunner } from "../state/action-runner";
import { installFailure } from "./update-texts";
import type { UpdateRecord } from "./update-record";

interface Props {
  client: CachedClient;
  record: UpdateRecord;
  onPostpone: (version: string) => void;
}

export function UpdateInvite({ client, record, onPostpone }: Props) {
  // A refused restart's text stays until the next refusal; the runner shows none of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const busy = runner.isPending("restart");
  const [failure, setFailure] = useState<string | null>(null);

  const restart = async () => {
    const outcome = await runner.run("restart", () => client.restartToUpdate());
    if (outcome.ok || !("error" in outcome)) return;
    const { text, reconnect } = installFailure(outcome.error);
    if (reconnect) client.reconnect().catch(() => undefined);
    setFailure(text);
  };

  return (
    <div class="notice notice-update" data-testid="update-invite">
      <p>{failure ?? "Update ready"}</p>
      <button type="button" class="button" disabled={busy} onClick={() => onPostpone(record.version)}>
        Later
      </button>
      <button type="button" class="button button-primary" disabled={busy} onClick={() => void restart()}>
        Restart to update
      </button>
    </div>
  );
}
