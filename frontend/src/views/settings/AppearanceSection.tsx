// "Appearance": the theme of this computer's presentation preferences.

import type { ThemePreference } from "../../shell/presentation";
import { useShell } from "../../shell/services";
import { SettingsSection } from "./SettingsSection";

const THEMES: ReadonlyArray<[ThemePreference, string]> = [
  ["light", "Light"],
  ["dark", "Dark"],
  ["system", "System"],
];

export function AppearanceSection() {
  const { presentation, setPresentation } = useShell();
  return (
    <SettingsSection id="appearance" title="Appearance">
      <div class="settings-row">
        <div class="settings-row-text">
          <span class="settings-row-title" id="appearance-title">
            Appearance
          </span>
          <span class="settings-row-detail">Saved on this computer.</span>
        </div>
        <div class="settings-row-control settings-choices" role="radiogroup" aria-labelledby="appearance-title">
          {THEMES.map(([value, label]) => (
            <label key={value} class="settings-choice">
              <input
                type="radio"
                name="appearance"
                value={value}
                checked={presentation.theme === value}
                onChange={() => setPresentation({ ...presentation, theme: value })}
              />
              {label}
            </label>
          ))}
        </div>
      </div>
    </SettingsSection>
  );
}
