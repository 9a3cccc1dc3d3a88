// Settings section "Storage": the library folder's figures, its management problem, moving the
// library (after a confirmation), clearing unused downloads and measuring again.

import { useState } from "preact/hooks";
import { ConfirmDialog } from "../../overlays/ConfirmDialog";
import { bytesText } from "../../kit/format";
import type { LibraryServices } from "../../kit/library-services";

export const MOVING_TEXT = "Moving and verifying your library… Keep Orlume Games open.";

export function storageProblemText(code: string): string {
  if (code === "storage_unavailable") return "Reconnect your library drive or check its available space, then retry.";
  if (code === "library_full") {
    return "Your library on this computer is too large to save more changes. Your installed games are retained. Remove collections you no longer use.";
  }
  return "The library action could not finish. Your installed games are retained. Please retry.";
}

export function StorageSection({ services }: { services: LibraryServices }) {
  const { snapshot, available, busy, shell, client } = services;
  const [confirming, setConfirming] = useState(false);
  const library = snapshot.library;
  const storage = library?.storage;
  const disabled = busy || !available;
  const move = () =>
    shell.runAction("move-library", async () => {
      try {
        await client.moveLibrary();
      } finally {
        setConfirming(false);
      }
    });
  const rows: ReadonlyArray<[string, string | null]> = [
    ["Orlume games", storage ? bytesText(storage.usedBytes) : null],
    ["Available on this drive", storage ? bytesText(storage.availableBytes) : null],
    ["Unused downloads", storage ? bytesText(storage.reclaimableBytes) : null],
    ["Location", storage?.location || null],
  ];
  return (
    <section class="settings-section" id="settings-storage" aria-labelledby="settings-storage-heading">
      <h2 id="settings-storage-heading">Storage</h2>
      {library?.movingStorage ? (
        <p class="notice" role="status">
          {MOVING_TEXT}
        </p>
      ) : null}
      {library?.managementProblem ? (
        <p class="notice notice-error" role="alert">
          {storageProblemText(library.managementProblem)}
        </p>
      ) : null}
      <dl class="settings-figures">
        {rows.map(([title, value]) =>
          value !== null ? (
            <div key={title}>
              <dt>{title}</dt>
              <dd class={title === "Location" ? "mono" : undefined}>{value}</dd>
            </div>
          ) : null,
        )}
      </dl>
      <div class="settings-actions">
        <button type="button" class="button" disabled={disabled} onClick={() => setConfirming(true)}>
          Move library…
        </button>
        <button
          type="button"
          class="button"
          disabled={disabled || !(storage && storage.reclaimableBytes > 0)}
          onClick={() => void services.manage("clear-cache", { kind: "clear_cache" })}
        >
          Clear unused downloads
        </button>
        <button
          type="button"
          class="button button-quiet"
          disabled={disabled}
          onClick={() => void services.manage("refresh-storage", { kind: "refresh_storage" })}
        >
          Refresh
        </button>
      </div>
      {confirming ? (
        <ConfirmDialog
          title="Move your game library?"
          cancelLabel="Keep open"
          confirmLabel="Choose location…"
          running={shell.busyId === "move-library"}
          blocked={shell.busyId !== null}
          onCancel={() => setConfirming(false)}
          onConfirm={() => void move()}
        >
          <p>
            Stop games and pause downloads first. Orlume will verify the copies before switching locations. Your saves
            stay where they are.
          </p>
        </ConfirmDialog>
      ) : null}
    </section>
  );
}
