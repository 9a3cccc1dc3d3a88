// A settings section with its deep-link id.

import type { ComponentChildren } from "preact";

export function SettingsSection({ id, title, children }: { id: string; title: string; children: ComponentChildren }) {
  return (
    <section class="settings-section" id={`settings-${id}`} aria-labelledby={`settings-${id}-heading`}>
      <h2 id={`settings-${id}-heading`}>{title}</h2>
      {children}
    </section>
  );
}
