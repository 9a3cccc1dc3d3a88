// "About Orlume Games": the version and the update check, help and legal pages, the roadmap, press and
// brand pages, the diagnostics buttons and quitting (after its confirmation).

import type { ComponentChildren } from "preact";
import { useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import {
  runUpdateCheck,
  type UpdateCheckState,
  updateCheckDisabled,
  updateCheckStatus,
  versionLine,
} from "../../overlays/update-check";
import { usePageStores } from "../../overlays/page-stores";
import type { PageName } from "../../shell/route";
import { useShell } from "../../shell/services";
import { useStore } from "../../state/store";
import { WebsiteButton } from "../../kit/WebsiteButton";
import type { WebsiteDestination } from "../../native/records";
import { SettingsSection } from "./SettingsSection";

const LEGAL: ReadonlyArray<[Extract<WebsiteDestination, string>, string]> = [
  ["terms", "Terms"],
  ["privacy", "Privacy"],
  ["refunds", "Refunds"],
  ["parents_guide", "Parents’ guide"],
  ["community_standards", "Community standards"],
];
const MORE_PAGES: ReadonlyArray<[PageName, string]> = [
  ["roadmap", "Roadmap"],
  ["press", "Press"],
  ["brand", "Brand kit"],
];

function Row({ title, text, children }: { title: string; text?: string | null; children: ComponentChildren }) {
  return (
    <div class="settings-row">
      <div class="settings-row-text">
        <span class="settings-row-title">{title}</span>
        {text ? <span class="settings-row-detail">{text}</span> : null}
      </div>
      <div class="settings-row-control settings-buttons">{children}</div>
    </div>
  );
}

function VersionRow() {
  const { client } = useShell();
  const { updateOffer } = usePageStores();
  const record = useStore(updateOffer.record);
  const [version, setVersion] = useState<string | null>(null);
  const [check, setCheck] = useState<UpdateCheckState>("idle");
  useLatestRead(() => client.about(), { answer: (about) => setVersion(about.version) }, [client]);
  const status = updateCheckStatus(record, check);
  return (
    <div class="settings-row">
      <div class="settings-row-text">
        <span class="settings-row-title">Orlume Games</span>
        {version !== null ? <span class="settings-row-detail">{versionLine(version)}</span> : null}
        {status !== null ? (
          <span class="settings-row-detail" role="status">
            {status}
          </span>
        ) : null}
      </div>
      <div class="settings-row-control settings-buttons">
        <button
          type="button"
          class="button"
          disabled={updateCheckDisabled(record, check)}
          onClick={() => void runUpdateCheck(client, updateOffer, setCheck)}
        >
          Check for updates
        </button>
        <WebsiteButton destination="support" label="Get help" />
      </div>
    </div>
  );
}

export function AboutSection() {
  const { client, runAction, busyId, navigate, hasView } = useShell();
  const { confirmation } = usePageStores();
  const pages = MORE_PAGES.filter(([page]) => hasView(page));
  return (
    <SettingsSection id="about" title="About Orlume Games">
      <VersionRow />
      <Row title="Help & legal">
        {LEGAL.map(([destination, label]) => (
          <WebsiteButton key={destination} destination={destination} label={label} />
        ))}
      </Row>
      {pages.length > 0 ? (
        <Row title="Roadmap, press & brand">
          {pages.map(([page, label]) => (
            <button key={page} type="button" class="button" onClick={() => navigate(page)}>
              {label}
            </button>
          ))}
        </Row>
      ) : null}
      <Row
        title="Diagnostics"
        text="Logs that help support fix problems. They never include passwords, messages or account details."
      >
        <button
          type="button"
          class="button"
          disabled={busyId !== null}
          onClick={() => void runAction("open-diagnostics", () => client.openDiagnostics())}
        >
          Open folder
        </button>
        <button
          type="button"
          class="button"
          disabled={busyId !== null}
          onClick={() => void runAction("export-diagnostics", () => client.exportDiagnostics())}
        >
          Export
        </button>
      </Row>
      <Row title="Quit Orlume Games" text="Close this window and stop Orlume Games in the background.">
        <button type="button" class="button" onClick={() => confirmation.set("quit")}>
          Quit Orlume Games
        </button>
      </Row>
    </SettingsSection>
  );
}
