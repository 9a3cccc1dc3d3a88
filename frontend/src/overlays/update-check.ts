// The settings page's "Check for updates": its state and the status line, first match wins.

import type { UpdateOffer } from "./update-offer";
import type { UpdateRecord } from "./update-record";

export type UpdateCheckState = "idle" | "checking" | "checked" | "failed";

export function updateCheckStatus(record: UpdateRecord | null, check: UpdateCheckState): string | null {
  if (record?.phase === "ready") return `Version ${record.version} is ready. Restart Orlume Games to finish updating.`;
  if (record?.phase === "downloading") return `Downloading version ${record.version}…`;
  if (check === "checking") return "Checking for updates…";
  if (record?.phase === "failed") return `Version ${record.version} couldn’t download. Check again to retry.`;
  if (check === "failed") return "Orlume Games couldn’t check for updates. Try again later.";
  if (check === "checked") return "Orlume Games is up to date.";
  return null;
}

/** The button waits while a check runs or a record downloads. */
export function updateCheckDisabled(record: UpdateRecord | null, check: UpdateCheckState): boolean {
  return check === "checking" || record?.phase === "downloading";
}

export function versionLine(version: string): string {
  return version === "0.0.0" ? "Development build" : `Version ${version}`;
}

/** Runs one check: a returned record becomes the page's update offer. */
export async function runUpdateCheck(
  client: { checkForAppUpdate(): Promise<unknown> },
  offer: Pick<UpdateOffer, "accept">,
  onState: (state: UpdateCheckState) => void,
): Promise<void> {
  onState("checking");
  try {
    const record = await client.checkForAppUpdate();
    if (record !== null) offer.accept(record);
    onState("checked");
  } catch {
    onState("failed");
  }
}
