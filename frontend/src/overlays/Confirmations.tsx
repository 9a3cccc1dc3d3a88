// The open confirmation (quit, sign out, sign out everywhere) and, apart from those, the low-space
// dialog of the download queue's first entry that is short of space.

import { useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import type { LibraryItem } from "../native/records";
import { spaceText, type DownloadEntry } from "../session/library-lists";
import type { PageSnapshot } from "../session/snapshot";
import type { ActionRunner } from "../state/action-runner";
import { useStore } from "../state/store";
import { ConfirmDialog } from "./ConfirmDialog";
import { confirmationJob, confirmationText } from "./confirmations";
import { usePageStores } from "./page-stores";
import { playingGame } from "./playing";

interface Props {
  client: CachedClient;
  snapshot: PageSnapshot;
  runner: ActionRunner;
}

export function Confirmations({ client, snapshot, runner }: Props) {
  const { confirmation } = usePageStores();
  const kind = useStore(confirmation);
  const close = () => confirmation.set(null);
  if (kind === null) return <LowSpaceDialog client={client} snapshot={snapshot} runner={runner} />;

  const text = confirmationText(kind, playingGame(snapshot));
  const job = confirmationJob(kind, client);
  const confirm = () =>
    runner.run(kind, async () => {
      try {
        await job();
      } finally {
        close();
      }
    });
  return (
    <ConfirmDialog
      key={kind}
      title={text.title}
      cancelLabel={text.cancel}
      confirmLabel={text.confirm}
      running={runner.busyId === kind}
      blocked={runner.busyId !== null}
      onCancel={close}
      onConfirm={confirm}
    >
      <p>{text.body}</p>
    </ConfirmDialog>
  );
}

export function lowSpaceEntry(downloads: readonly DownloadEntry[]): DownloadEntry | null {
  return downloads.find((entry) => entry.space && entry.state !== "complete") ?? null;
}

/** The dialog closes when its job ends; it opens again only for another space record. */
function LowSpaceDialog({ client, snapshot, runner }: Props) {
  const [closedFor, setClosedFor] = useState<string | null>(null);
  const entry = lowSpaceEntry(snapshot.downloads);
  const key = entry?.space ? `${entry.id}\n${JSON.stringify(entry.space)}` : null;
  if (!entry?.space || key === closedFor) return null;
  const item = { title: entry.title, installed: entry.update, status: entry.state } as LibraryItem;
  const { heading, detail } = spaceText(item, entry.space);
  const run = (action: "resume" | "cancel") => () => {
    if (runner.busyId !== null) return;
    void runner.run(entry.id, async () => {
      try {
        await client.downloadAction(entry.gameId, action);
      } finally {
        setClosedFor(key);
      }
    });
  };
  return (
    <ConfirmDialog
      key={entry.id}
      title={heading}
      cancelLabel="Cancel"
      confirmLabel="Try again"
      running={runner.busyId === entry.id}
      blocked={runner.busyId !== null}
      onCancel={run("cancel")}
      onConfirm={run("resume")}
    >
      <p>{detail}</p>
    </ConfirmDialog>
  );
}
