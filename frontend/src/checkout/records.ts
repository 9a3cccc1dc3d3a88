// The records the checkout page reads from its host. Inbound data is read leniently: a member of the
// wrong type reads as absent, so a malformed message can hide the dialog but never break the page.

export interface PromptLine {
  name: string;
  quantity: number;
  unitSparks: number;
  lineSparks: number;
}

export interface Prompt {
  id: string;
  playerId: string;
  version: number;
  state: string;
  decided: boolean;
  requestId: string | null;
  gameName: string;
  lines: PromptLine[];
  totalSparks: number;
  balance: number | null;
  errorCode: string | null;
  problem: string | null;
}

export interface Snapshot {
  revision: number;
  prompt: Prompt | null;
}

/** The presentation the page shows: a state message as the host sent it. */
export interface StateMessage {
  epoch: number;
  checkout: Snapshot;
  spending: string;
}

export type Action =
  { kind: "confirm"; promptId: string; version: number } | { kind: "cancel" | "dismiss" | "check"; promptId: string };

export type ActionKind = Action["kind"];

export type OutMessage =
  | { kind: "ready" }
  | { kind: "resize"; height: number }
  | { kind: "action"; id: number; epoch: number; action: Action }
  | { kind: "sparks"; epoch: number };

type Loose = Record<string, unknown>;

export function isObject(value: unknown): value is Loose {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

const text = (value: unknown, fallback = ""): string => (typeof value === "string" ? value : fallback);
const textOrNull = (value: unknown): string | null => (typeof value === "string" ? value : null);
const count = (value: unknown): number =>
  typeof value === "number" && Number.isFinite(value) && value >= 0 ? value : 0;
const countOrNull = (value: unknown): number | null =>
  typeof value === "number" && Number.isFinite(value) && value >= 0 ? value : null;

function readLine(value: unknown): PromptLine | null {
  if (!isObject(value)) return null;
  return {
    name: text(value.name),
    quantity: count(value.quantity),
    unitSparks: count(value.unitSparks),
    lineSparks: count(value.lineSparks),
  };
}

export function readPrompt(value: unknown): Prompt | null {
  if (!isObject(value) || typeof value.id !== "string") return null;
  const lines = Array.isArray(value.lines) ? value.lines.map(readLine).filter((line) => line !== null) : [];
  return {
    id: value.id,
    playerId: text(value.playerId),
    version: count(value.version),
    state: text(value.state),
    decided: value.decided === true,
    requestId: textOrNull(value.requestId),
    gameName: text(value.gameName),
    lines,
    totalSparks: count(value.totalSparks),
    balance: countOrNull(value.balance),
    errorCode: textOrNull(value.errorCode),
    problem: textOrNull(value.problem),
  };
}

export function readSnapshot(value: unknown): Snapshot {
  if (!isObject(value)) return { revision: 0, prompt: null };
  return { revision: count(value.revision), prompt: readPrompt(value.prompt) };
}

export function readStateMessage(value: Loose): StateMessage {
  return { epoch: count(value.epoch), checkout: readSnapshot(value.checkout), spending: text(value.spending) };
}
