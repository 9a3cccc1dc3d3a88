// Settings section "On this computer": opening at login and notifications (read from the native side
// when shown), sharing product analytics, and how to keep Orlume Games running.

import { useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import type { DesktopPreferences, DesktopPreferencesChanges } from "../../native/records";
import type { LibraryServices } from "../../kit/library-services";
import { AnalyticsRow } from "./AnalyticsRow";
import { SettingsRow, Switch } from "./SettingsRow";

const NOTIFICATIONS_TEXT =
  "Know when a game is ready to play, or when someone invites you to a party or sends you a message while Orlume Games is in the background.";

/** Where the running application waits: the menu bar on macOS, else the system tray. */
export function trayPlace(platform: string | null): string {
  return platform === "macos" ? "menu bar" : "system tray";
}

type Reading = { state: "reading" } | { state: "read"; preferences: DesktopPreferences } | { state: "failed" };

export function ComputerSection({ services }: { services: LibraryServices }) {
  const { client, shell, busy } = services;
  const [reading, setReading] = useState<Reading>({ state: "reading" });
  const [reads, setReads] = useState(0);
  const place = trayPlace(client.capabilities.platform);

  useLatestRead(
    () => {
      setReading({ state: "reading" });
      return client.desktopPreferences(null);
    },
    {
      answer: (preferences) => setReading({ state: "read", preferences }),
      failed: () => setReading({ state: "failed" }),
    },
    [client, reads],
  );

  const preferences = reading.state === "read" ? reading.preferences : null;
  const change = (changes: DesktopPreferencesChanges) =>
    void shell.runAction("desktop-preferences", async () => {
      const next = await client.desktopPreferences(changes);
      setReading({ state: "read", preferences: next });
    });
  const disabled = busy || preferences === null;

  return (
    <section class="settings-section" id="settings-computer" aria-labelledby="settings-computer-heading">
      <h2 id="settings-computer-heading">On this computer</h2>
      {reading.state === "failed" ? (
        <button type="button" class="button" onClick={() => setReads((count) => count + 1)}>
          Retry desktop settings
        </button>
      ) : null}
      <SettingsRow
        id="open-at-login"
        title="Open at login"
        text={`Start Orlume Games in the ${place} when you sign in.`}
      >
        <Switch
          id="open-at-login"
          checked={preferences?.openAtLogin === true}
          disabled={disabled}
          onChange={(checked) => change({ openAtLogin: checked })}
        />
      </SettingsRow>
      <SettingsRow id="notifications" title="Notifications" text={NOTIFICATIONS_TEXT}>
        <Switch
          id="notifications"
          checked={preferences?.notifications === true}
          disabled={disabled}
          onChange={(checked) => change({ notifications: checked })}
        />
      </SettingsRow>
      <AnalyticsRow services={services} />
      <div class="settings-row">
        <div class="settings-row-text">
          <span class="settings-row-title">Keep Orlume Games running</span>
          <span class="settings-row-detail">{`Closing the window keeps downloads going. Reopen Orlume Games from the ${place}, or choose Quit Orlume Games to stop it.`}</span>
        </div>
      </div>
    </section>
  );
}
