// Which update surface the app root shows, from the update record, the account and whether a game
// is playing.

import type { UpdateRecord } from "./update-record";

export type UpdateSurface =
  | { kind: "none" }
  | { kind: "required"; record: UpdateRecord }
  | { kind: "unsupported" }
  | { kind: "invite"; record: UpdateRecord };

export interface SurfaceInputs {
  record: UpdateRecord | null;
  playing: boolean;
  /** The account's `problem`. */
  problem: string | null;
  /** The version the player put off with "Later". */
  postponed: string | null;
}

export function updateSurface({ record, playing, problem, postponed }: SurfaceInputs): UpdateSurface {
  if (playing) return { kind: "none" };
  const unsupported = problem === "app_update_required";
  if (record && (record.required || unsupported)) return { kind: "required", record };
  if (unsupported) return { kind: "unsupported" };
  if (record && record.phase === "ready" && record.version !== postponed) return { kind: "invite", record };
  return { kind: "none" };
}
