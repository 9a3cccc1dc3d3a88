// A settings row: its title and text, and a switch or other control beside them.

import type { ComponentChildren } from "preact";

interface RowProps {
  title: string;
  text: string;
  id: string;
  children: ComponentChildren;
}

export function SettingsRow({ title, text, id, children }: RowProps) {
  return (
    <div class="settings-row">
      <div class="settings-row-text">
        <span class="settings-row-title" id={`${id}-title`}>
          {title}
        </span>
        <span class="settings-row-detail" id={`${id}-text`}>
          {text}
        </span>
      </div>
      <div class="settings-row-control">{children}</div>
    </div>
  );
}

interface SwitchProps {
  id: string;
  checked: boolean;
  disabled: boolean;
  onChange(checked: boolean): void;
}

/** A switch named by its row's title and described by its text. */
export function Switch({ id, checked, disabled, onChange }: SwitchProps) {
  return (
    <input
      type="checkbox"
      role="switch"
      class="switch"
      aria-labelledby={`${id}-title`}
      aria-describedby={`${id}-text`}
      checked={checked}
      disabled={disabled}
      onChange={(event) => onChange(event.currentTarget.checked)}
    />
  );
}
