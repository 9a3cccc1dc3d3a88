// The library's download row and problem notice as the game page shows them. The library pages draw
// their own; when they land these give way to theirs.

import type { DownloadEntry, GameEntry } from "../../session/library-lists";

const STATE_TEXTS: Readonly<Record<string, string>> = {
  downloading: "Downloading",
  verifying: "Verifying files",
  paused: "Paused",
  queued: "Queued",
  failed: "Needs attention",
  complete: "Complete",
};

const GIB = 1024 ** 3;
const bytesText = (bytes: number) =>
  bytes >= GIB ? `${(bytes / GIB).toFixed(1)} GB` : `${Math.round(bytes / 1024 ** 2)} MB`;

function stateText(download: DownloadEntry): string {
  if (download.waiting === "schedule") return "Scheduled";
  if (download.waiting === "playing") return "Paused while playing";
  if (download.update) return download.state === "queued" ? "Update queued" : "Updating";
  return STATE_TEXTS[download.state] ?? "Downloading";
}

type DownloadCommand = "pause" | "resume" | "retry" | "cancel" | "prioritize";

function toggleOf(download: DownloadEntry): { action: DownloadCommand; label: string } | null {
  if (download.state === "downloading" || download.state === "verifying" || download.state === "queued")
    return { action: "pause", label: "Pause" };
  if (download.state === "failed") return { action: "retry", label: "Retry" };
  return download.state === "paused" ? { action: "resume", label: "Resume" } : null;
}

interface RowProps {
  download: DownloadEntry;
  online: boolean;
  busy: boolean;
  act(action: DownloadCommand): void;
}

export function DownloadRow({ download, online, busy, act }: RowProps) {
  const { title, received, total } = download;
  const percent = total > 0 ? Math.min(100, Math.floor((received / total) * 100)) : 0;
  const toggle = toggleOf(download);
  const disabled = busy || !online;
  return (
    <div class="game-download" aria-label={`${title} download`}>
      <div class="game-download-head">
        <span class="game-download-title">{title}</span>
        {online ? <span class="game-download-state">{stateText(download)}</span> : null}
      </div>
      <progress max={100} value={percent} aria-label={`${title} download progress`} />
      <p class="game-download-amount">
        {total > 0
          ? `${bytesText(received)} of ${bytesText(total)} · ${percent}%`
          : download.state === "failed"
            ? ""
            : "Checking the download"}
      </p>
      {download.error ? <p role="alert">{download.error}</p> : null}
      <div class="game-download-actions">
        {download.state === "queued" ? (
          <button
            type="button"
            class="button"
            aria-label={`Download ${title} next`}
            disabled={disabled}
            onClick={() => act("prioritize")}
          >
            Next
          </button>
        ) : null}
        {toggle ? (
          <button
            type="button"
            class="button"
            aria-label={`${toggle.label} ${title}`}
            disabled={disabled}
            onClick={() => act(toggle.action)}
          >
            {toggle.label}
          </button>
        ) : null}
        <button
          type="button"
          class="button"
          aria-label={`Cancel ${title}`}
          disabled={disabled}
          onClick={() => act("cancel")}
        >
          Cancel
        </button>
      </div>
    </div>
  );
}

interface NoticeProps {
  entry: GameEntry;
  disabled: boolean;
  choose(program: string): void;
}

/** The entry's problem, with a choice of program when it has several. */
export function ProblemNotice({ entry, disabled, choose }: NoticeProps) {
  if (!entry.problem) return null;
  const programs = entry.programs ?? [];
  return (
    <div class="notice game-problem-notice" role="alert">
      <p>{entry.problem}</p>
      {programs.length > 1 ? (
        <div class="game-program-choice" role="group" aria-label="Choose a program">
          {programs.map((program) => (
            <button type="button" class="button" key={program} disabled={disabled} onClick={() => choose(program)}>
              {program}
            </button>
          ))}
        </div>
      ) : null}
    </div>
  );
}
