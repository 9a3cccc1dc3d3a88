// The update record as the native side sends it, read defensively: a record the page cannot use
// counts as no offer.

export type UpdatePhase = "downloading" | "ready" | "failed";

export interface UpdateRecord {
  version: string;
  highlights: string[];
  required: boolean;
  phase: UpdatePhase;
  received: number;
  total: number | null;
}

const PHASES: ReadonlySet<string> = new Set(["downloading", "ready", "failed"]);

function count(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) && value > 0 ? value : 0;
}

export function readUpdateRecord(value: unknown): UpdateRecord | null {
  if (value === null || typeof value !== "object" || Array.isArray(value)) return null;
  const record = value as Record<string, unknown>;
  if (typeof record.version !== "string" || typeof record.phase !== "string" || !PHASES.has(record.phase)) return null;
  const highlights = Array.isArray(record.highlights)
    ? record.highlights.filter((line): line is string => typeof line === "string")
    : [];
  const total = count(record.total);
  return {
    version: record.version,
    highlights,
    required: record.required === true,
    phase: record.phase as UpdatePhase,
    received: count(record.received),
    total: total > 0 ? total : null,
  };
}
