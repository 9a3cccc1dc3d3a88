// A settings section with its deep-link id, and a button to a page of the Orlume website, which
// waits like every shell action.

import type { ComponentChildren } from "preact";
import { useShell } from "../../shell/services";
import type { WebsiteDestination } from "../../native/records";

export function SettingsSection({ id, title, children }: { id: string; title: string; children: ComponentChildren }) {
  return (
    <section class="settings-section" id={`settings-${id}`} aria-labelledby={`settings-${id}-heading`}>
      <h2 id={`settings-${id}-heading`}>{title}</h2>
      {children}
    </section>
  );
}

export function WebsiteButton({
  destination,
  label,
  primary = false,
}: {
  destination: WebsiteDestination;
  label: string;
  primary?: boolean;
}) {
  const { client, runAction, busyId } = useShell();
  return (
    <button
      type="button"
      class={primary ? "button button-primary" : "button"}
      disabled={busyId !== null}
      onClick={() => void runAction(`website-${destination}`, () => client.openWebsite(destination))}
    >
      {label}
      <span class="outside-mark" aria-label=" (opens outside Orlume Games)">
        ↗
      </span>
    </button>
  );
}
