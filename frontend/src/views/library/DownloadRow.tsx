// One download of the queue: art and title (opening the game), the state text, the progress bar with
// its figures, the problem and the row's actions. Complete rows take their extra content from the page.

import type { ComponentChildren } from "preact";
import type { DownloadAction } from "../../client/library";
import type { DownloadEntry } from "../../session/library-lists";
import { PathImage } from "../../kit/ArtSlot";
import { bytesText, percentOf, recentlyUpdated, speedLine } from "../../kit/format";
import type { LibraryServices } from "../../kit/library-services";
import { useOnline } from "./use-online";
import { useStall } from "./use-stall";

const STATE_TEXTS: Readonly<Record<DownloadEntry["state"], string>> = {
  not_installed: "Queued",
  queued: "Queued",
  downloading: "Downloading",
  verifying: "Verifying files",
  paused: "Paused",
  failed: "Needs attention",
  complete: "Complete",
};

export function downloadStateText(entry: DownloadEntry): string {
  if (entry.waiting === "schedule") return "Scheduled";
  if (entry.waiting === "playing") return "Paused while playing";
  if (entry.update && entry.state === "downloading") return "Updating";
  if (entry.update && entry.state === "queued") return "Update queued";
  return STATE_TEXTS[entry.state];
}

/** The figures under the bar: received of total with speed and percent, or the checking text. */
export function downloadFigures(entry: DownloadEntry, speed: string | null): string | null {
  if (entry.total > 0) {
    const parts = [
      `${bytesText(entry.received)} of ${bytesText(entry.total)}`,
      speed,
      `${percentOf(entry.received, entry.total)}%`,
    ];
    return parts.filter((part) => part !== null).join(" · ");
  }
  return entry.state === "failed" ? null : "Checking the download";
}

const TOGGLES: Partial<Record<DownloadEntry["state"], [DownloadAction, string]>> = {
  downloading: ["pause", "Pause"],
  verifying: ["pause", "Pause"],
  queued: ["pause", "Pause"],
  failed: ["retry", "Retry"],
  paused: ["resume", "Resume"],
};

interface Props {
  services: LibraryServices;
  entry: DownloadEntry;
  /** Opens the game; absent when the row cannot open it. */
  onOpen?(): void;
  /** The content of a complete row's action area. */
  complete?: ComponentChildren;
  now: number;
}

export function DownloadRow({ services, entry, onOpen, complete, now }: Props) {
  const { client, available, busy, shell } = services;
  const online = useOnline(client.bridge.host);
  const downloading = entry.state === "downloading" && online;
  const stalled = useStall(entry.received, downloading);
  const speed = downloading ? speedLine(entry, stalled) : null;
  const figures = downloadFigures(entry, speed);
  const disabled = !available || busy;
  const act = (action: DownloadAction) => () =>
    void shell.runAction(entry.id, () => client.downloadAction(entry.gameId, action));
  const toggle = TOGGLES[entry.state];
  const art = <PathImage path={entry.artwork} class="library-download-art" />;
  return (
    <li class="library-download-row">
      {onOpen ? (
        <button
          type="button"
          class="plain-button library-download-art-button"
          aria-label={`View ${entry.title}`}
          onClick={onOpen}
        >
          {art}
        </button>
      ) : (
        art
      )}
      <div class="library-download-body">
        <div class="library-download-head">
          {onOpen ? (
            <button type="button" class="plain-button download-title" onClick={onOpen}>
              {entry.title}
            </button>
          ) : (
            <span class="download-title">{entry.title}</span>
          )}
          {recentlyUpdated(entry.state, entry.updatedAt, now) ? <span class="library-chip-static">Updated</span> : null}
          {online ? <span class="library-download-state">{downloadStateText(entry)}</span> : null}
        </div>
        <progress
          class="library-download-bar"
          aria-label={`${entry.title} download progress`}
          max={100}
          value={percentOf(entry.received, entry.total)}
        />
        {figures ? <p class="library-download-figures">{figures}</p> : null}
        {entry.error ? (
          <p class="library-download-error" role="alert">
            {entry.error}
          </p>
        ) : null}
      </div>
      <div class="library-download-actions">
        {entry.state === "queued" ? (
          <button
            type="button"
            class="button"
            aria-label={`Download ${entry.title} next`}
            disabled={disabled}
            onClick={act("prioritize")}
          >
            Next
          </button>
        ) : null}
        {entry.state === "complete" ? (
          complete
        ) : (
          <>
            {toggle ? (
              <button
                type="button"
                class="button"
                aria-label={`${toggle[1]} ${entry.title}`}
                disabled={disabled}
                onClick={act(toggle[0])}
              >
                {toggle[1]}
              </button>
            ) : null}
            <button
              type="button"
              class="button button-quiet"
              aria-label={`Cancel ${entry.title}`}
              disabled={disabled}
              onClick={act("cancel")}
            >
              Cancel
            </button>
          </>
        )}
      </div>
    </li>
  );
}
