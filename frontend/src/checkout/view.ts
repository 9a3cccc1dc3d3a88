// Which view of the dialog a prompt gets, and the facts that decide its buttons.

import type { Prompt, StateMessage } from "./records";

export type ViewName = "approve" | "waiting" | "done" | "ended";

export interface DialogFacts {
  view: ViewName;
  /** The problem shown: the local one when it applies, else the prompt's own. */
  problem: string | null;
  spendingAllowed: boolean;
  blocked: boolean;
  short: boolean;
  single: boolean;
  insufficientFunds: boolean;
  /** The problem notice is shown (approve, or waiting after an unknown decision). */
  showsProblemNotice: boolean;
}

export interface LocalProblem {
  promptId: string;
  version: number;
  problem: string;
}

const BLOCKING = new Set(["forbidden", "expired", "changed"]);

export function viewOf(prompt: Prompt): ViewName {
  if (prompt.state === "awaiting_approval") return prompt.decided ? "waiting" : "approve";
  if (prompt.state === "pending" || prompt.state === "manual_review") return "waiting";
  if (prompt.state === "purchased") return "done";
  return "ended";
}

export function appliedLocalProblem(prompt: Prompt, local: LocalProblem | null): string | null {
  return local && local.promptId === prompt.id && local.version === prompt.version ? local.problem : null;
}

export function dialogFacts(state: StateMessage, prompt: Prompt, local: LocalProblem | null): DialogFacts {
  const view = viewOf(prompt);
  const problem = appliedLocalProblem(prompt, local) ?? prompt.problem;
  const spendingAllowed = state.spending === "allowed";
  const undecided = view === "approve";
  const firstLine = prompt.lines[0];
  return {
    view,
    problem,
    spendingAllowed,
    blocked: !spendingAllowed || (problem !== null && BLOCKING.has(problem)),
    short: undecided && prompt.balance !== null && prompt.balance < prompt.totalSparks,
    single: prompt.lines.length === 1 && firstLine?.quantity === 1,
    insufficientFunds: prompt.state === "rejected" && prompt.errorCode === "insufficient_funds",
    showsProblemNotice: problem !== null && (undecided || (prompt.state === "awaiting_approval" && prompt.decided)),
  };
}
