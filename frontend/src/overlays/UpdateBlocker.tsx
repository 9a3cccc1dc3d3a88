// The full-window update blocker: the required-update flow (release notes, progress, warning) or the
// unsupported-version panel, over the backdrop. Escape never closes it; only a finished update does.

import type { ComponentChildren } from "preact";
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import { useLocalRunner } from "../state/action-runner";
import { usePageStores } from "./page-stores";
import { UpdateBackdrop } from "./UpdateBackdrop";
import { isManual, type FlowState, type FramePlatform } from "./update-flow";
import { warningText } from "./update-view";
import type { UpdateRecord } from "./update-record";
import type { UpdateSurface } from "./update-surface";
import { BROWSER_TEXT, downloadingText, releaseNotes, UPDATE_TEXTS } from "./update-texts";
import { useUpdateFlow } from "./use-update-flow";

type BlockerSurface = Extract<UpdateSurface, { kind: "required" } | { kind: "unsupported" }>;

interface Props {
  client: CachedClient;
  surface: BlockerSurface;
  framePlatform: FramePlatform;
  captionButtons?: ComponentChildren;
}

export function UpdateBlocker({ client, surface, framePlatform, captionButtons }: Props) {
  const dialog = useRef<HTMLDialogElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const [artStep, setArtStep] = useState<number | null>(null);

  useLayoutEffect(() => {
    const element = dialog.current;
    if (!element) return;
    if (!element.open) element.showModal();
    panel.current?.focus({ preventScroll: true });
    return () => element.close();
  }, []);

  return (
    <dialog
      ref={dialog}
      class="window-cover update-blocker"
      role="alertdialog"
      aria-modal="true"
      aria-labelledby="update-blocker-title"
      onCancel={(event) => event.preventDefault()}
    >
      <UpdateBackdrop artStep={artStep} />
      <div class="update-blocker-bar" data-drag-region="deep">
        {framePlatform === "windows" ? captionButtons : null}
      </div>
      <div ref={panel} class="update-panel" tabIndex={-1}>
        {surface.kind === "required" ? (
          <RequiredUpdate
            client={client}
            record={surface.record}
            framePlatform={framePlatform}
            onArtStep={setArtStep}
          />
        ) : (
          <UnsupportedVersion client={client} />
        )}
      </div>
    </dialog>
  );
}

function useDownloadLatest(client: CachedClient, onBrowserFailed: (text: string) => void) {
  return () => {
    client.openWebsite("download").catch(() => onBrowserFailed(BROWSER_TEXT));
  };
}

interface RequiredProps {
  client: CachedClient;
  record: UpdateRecord;
  framePlatform: FramePlatform;
  onArtStep: (step: number | null) => void;
}

function RequiredUpdate({ client, record, framePlatform, onArtStep }: RequiredProps) {
  const { flow, runner } = useUpdateFlow(client, record, framePlatform);
  const downloadLatest = useDownloadLatest(client, (text) => runner.browserFailed(text));
  const progressing = flow.state === "updating" || flow.state === "progress";
  useEffect(() => onArtStep(progressing ? flow.step : null), [progressing, flow.step]);

  if (flow.state === "available") return <ReleaseNotes record={record} onStart={() => runner.start()} />;
  if (progressing) return <Progress flow={flow} />;
  return <Warning flow={flow} onRetry={() => runner.start()} onDownload={downloadLatest} />;
}

function ReleaseNotes({ record, onStart }: { record: UpdateRecord; onStart: () => void }) {
  return (
    <section class="update-notes">
      <p class="update-kicker">{UPDATE_TEXTS.newUpdate}</p>
      <h1 id="update-blocker-title">{UPDATE_TEXTS.notesHeadline}</h1>
      <ul>
        {releaseNotes(record.highlights).map((line, index) => (
          <li key={index}>{line}</li>
        ))}
      </ul>
      <p>{UPDATE_TEXTS.notesFooter}</p>
      <p class="update-version">
        <span>{`Version ${record.version}`}</span>
        <span class="update-required">{UPDATE_TEXTS.requiredLabel}</span>
      </p>
      <button type="button" class="button button-primary" onClick={onStart}>
        {UPDATE_TEXTS.updateNow}
      </button>
    </section>
  );
}

function Progress({ flow }: { flow: FlowState }) {
  const shown = Math.max(1, Math.round(flow.percent));
  const installing = flow.stage === "applying";
  return (
    <section class="update-progress" aria-busy="true">
      <p class="update-kicker" id="update-blocker-title">
        {UPDATE_TEXTS.updating}
      </p>
      <p class="update-step">{flow.stepText}</p>
      <h1>{installing ? UPDATE_TEXTS.installing : (flow.stepLabel ?? UPDATE_TEXTS.preparing)}</h1>
      <p>{installing ? UPDATE_TEXTS.installing : downloadingText(shown)}</p>
      <div
        class="update-bar"
        role="progressbar"
        aria-label="Update progress"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={flow.percent}
      >
        <div class="update-bar-fill" style={{ width: `${flow.percent}%` }} />
      </div>
      <p class="update-percent" data-testid="update-percent">{`${shown}%`}</p>
    </section>
  );
}

interface WarningProps {
  flow: FlowState;
  onRetry: () => void;
  onDownload: () => void;
}

function Warning({ flow, onRetry, onDownload }: WarningProps) {
  const { title, message } = warningText(flow);
  return (
    <WarningPanel title={title} message={message}>
      {isManual(flow) ? (
        <button type="button" class="button button-primary" onClick={onDownload}>
          {UPDATE_TEXTS.downloadLatest}
        </button>
      ) : (
        <>
          <button type="button" class="button button-primary" onClick={onRetry}>
            {UPDATE_TEXTS.retry}
          </button>
          <a
            href="#"
            class="text-link"
            onClick={(event) => {
              event.preventDefault();
              onDownload();
            }}
          >
            {UPDATE_TEXTS.downloadLatest}
          </a>
        </>
      )}
    </WarningPanel>
  );
}

function WarningPanel({ title, message, children }: { title: string; message: string; children: ComponentChildren }) {
  return (
    <section class="update-warning" role="alert">
      <h1 id="update-blocker-title">{title}</h1>
      <p>{message}</p>
      <div class="update-actions">{children}</div>
    </section>
  );
}

function UnsupportedVersion({ client }: { client: CachedClient }) {
  const { updateOffer } = usePageStores();
  const runner = useLocalRunner();
  const busy = runner.isPending("update");
  const [message, setMessage] = useState<string | null>(null);
  // An update found takes the blocker over; else the website's download page opens.
  const update = () =>
    runner.run("update", async () => {
      const record = await client.checkForAppUpdate().catch(() => null);
      if (record !== null) return updateOffer.accept(record);
      await client.openWebsite("download").catch(() => setMessage(BROWSER_TEXT));
    });
  return (
    <WarningPanel title={UPDATE_TEXTS.unsupportedTitle} message={message ?? UPDATE_TEXTS.unsupported}>
      <button type="button" class="button button-primary" disabled={busy} onClick={() => void update()}>
        {UPDATE_TEXTS.unsupportedButton}
      </button>
    </WarningPanel>
  );
}
