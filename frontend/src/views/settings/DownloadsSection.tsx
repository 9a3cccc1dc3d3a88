// Settings section "Downloads": bandwidth limit, pausing while playing, pausing automatic updates and
// the download hours. Each change is sent at once with the other values; a failure puts back the
// snapshot's values.

import { useEffect, useState } from "preact/hooks";
import { DEFAULT_LIBRARY_PREFERENCES, type LibraryPreferences } from "../../native/library-records";
import { timeOfDayText } from "../../kit/format";
import type { LibraryServices } from "../../kit/library-services";
import { SettingsRow, Switch } from "./SettingsRow";

const MB = 1_048_576;
export const BANDWIDTH_CHOICES: ReadonlyArray<[number, string]> = [
  [0, "No limit"],
  [MB, "1 MB/s"],
  [5 * MB, "5 MB/s"],
  [10 * MB, "10 MB/s"],
  [25 * MB, "25 MB/s"],
  [50 * MB, "50 MB/s"],
];

/** The whole hours, with a current value that is not a whole hour added in order. */
export function hourChoices(current: number): number[] {
  const hours = Array.from({ length: 24 }, (_, hour) => hour * 60);
  return hours.includes(current) ? hours : [...hours, current].sort((a, b) => a - b);
}

function HourSelect({
  label,
  value,
  disabled,
  onChange,
}: {
  label: string;
  value: number;
  disabled: boolean;
  onChange(value: number): void;
}) {
  return (
    <select
      aria-label={label}
      value={String(value)}
      disabled={disabled}
      onChange={(event) => onChange(Number(event.currentTarget.value))}
    >
      {hourChoices(value).map((minutes) => (
        <option key={minutes} value={String(minutes)}>
          {timeOfDayText(minutes)}
        </option>
      ))}
    </select>
  );
}

export function DownloadsSection({ services }: { services: LibraryServices }) {
  const { snapshot, connected, busy, shell, client } = services;
  const current = snapshot.library?.preferences ?? DEFAULT_LIBRARY_PREFERENCES;
  const key = JSON.stringify(current);
  const [edited, setEdited] = useState<LibraryPreferences>(current);
  useEffect(() => setEdited(current), [key]);
  const disabled = busy || !connected;

  const change = (next: Partial<LibraryPreferences>) => {
    const preferences = { ...edited, ...next, notifications: current.notifications };
    setEdited(preferences);
    void shell.runAction("download-preferences", () =>
      client.manageLibrary({ kind: "preferences", preferences }).catch((error: unknown) => {
        setEdited(current);
        throw error;
      }),
    );
  };

  return (
    <section class="settings-section" id="settings-downloads" aria-labelledby="settings-downloads-heading">
      <h2 id="settings-downloads-heading">Downloads</h2>
      <SettingsRow id="bandwidth" title="Bandwidth limit" text="Leave more of your connection for other things.">
        <select
          aria-label="Download bandwidth limit"
          value={String(edited.bytesPerSecond)}
          disabled={disabled}
          onChange={(event) => change({ bytesPerSecond: Number(event.currentTarget.value) })}
        >
          {BANDWIDTH_CHOICES.map(([value, label]) => (
            <option key={value} value={String(value)}>
              {label}
            </option>
          ))}
          {BANDWIDTH_CHOICES.some(([value]) => value === edited.bytesPerSecond) ? null : (
            <option
              value={String(edited.bytesPerSecond)}
            >{`${Math.round((edited.bytesPerSecond / MB) * 10) / 10} MB/s`}</option>
          )}
        </select>
      </SettingsRow>
      <SettingsRow
        id="pause-playing"
        title="Pause downloads while playing"
        text="Downloads continue when you finish your game."
      >
        <Switch
          id="pause-playing"
          checked={edited.pauseWhilePlaying}
          disabled={disabled}
          onChange={(checked) => change({ pauseWhilePlaying: checked })}
        />
      </SettingsRow>
      <SettingsRow
        id="pause-updates"
        title="Pause automatic updates"
        text="Games don’t update in the background. Pressing Play still updates a game first."
      >
        <Switch
          id="pause-updates"
          checked={edited.pauseUpdates}
          disabled={disabled}
          onChange={(checked) => change({ pauseUpdates: checked })}
        />
      </SettingsRow>
      <SettingsRow
        id="download-hours"
        title="Download hours"
        text="Automatic updates download only in these hours, local time. Games you download or update yourself start right away. Set the same start and end for any time."
      >
        <span class="settings-hours">
          {edited.scheduleStart === edited.scheduleEnd ? <span class="settings-any-time">Any time</span> : null}
          <HourSelect
            label="Download start time"
            value={edited.scheduleStart}
            disabled={disabled}
            onChange={(value) => change({ scheduleStart: value })}
          />
          <span aria-hidden="true">–</span>
          <HourSelect
            label="Download end time"
            value={edited.scheduleEnd}
            disabled={disabled}
            onChange={(value) => change({ scheduleEnd: value })}
          />
        </span>
      </SettingsRow>
    </section>
  );
}
