// A button to a page of the Orlume website, which waits like every shell action.

import { useShell } from "../shell/services";
import type { WebsiteDestination } from "../native/records";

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
