// What the assistant's daemon says of a player's session, as changes to the panel's snapshot: the
// conversation kept from an earlier visit, and whether the assistant is there for the player. The
// store asks these when the player changes or the panel opens, and drops an answer that came too late.

import type { AssistantAction, AssistantReply } from "../../native/generated-records";
import { mapProblem } from "./assistant-problems";
import { newAnswer, type Message } from "./assistant-messages";
import { thread as validThread } from "./assistant-reader";

type Ask = (player: string, action: AssistantAction) => Promise<AssistantReply>;

export interface KeptConversation {
  readonly messages: Message[];
  readonly threadId: string;
  readonly turns: number;
}

/** The player's kept thread as the panel's messages, each id from `nextId`; throws when unreadable. */
export async function keptConversation(
  ask: Ask,
  player: string,
  threadId: string,
  nextId: () => string,
): Promise<KeptConversation> {
  const reply = await ask(player, { kind: "thread", threadId });
  const read = reply.kind === "thread" && reply.playerId === player ? validThread(reply.thread) : null;
  if (!read) throw new Error("unavailable");
  const messages: Message[] = [];
  for (const turn of read.turns) {
    messages.push({ id: nextId(), role: "user", text: turn.message });
    messages.push(newAnswer(nextId(), turn.message, "", turn));
  }
  return { messages, threadId: read.threadId, turns: read.turns.length };
}

export interface StatusChange {
  readonly status: "ready" | "unavailable";
  readonly consentVersion?: string | null;
  readonly restricted?: "age" | "social";
}

/** Whether the assistant is there for the player: ready with its consent version, restricted, or not. */
export async function statusOf(ask: Ask, player: string): Promise<StatusChange> {
  try {
    const reply = await ask(player, { kind: "status" });
    if (reply.kind !== "status" || reply.playerId !== player)
      throw mapProblem(reply.playerId !== player ? "sign_in_required" : "unavailable");
    return { status: reply.available ? "ready" : "unavailable", consentVersion: reply.consentVersion };
  } catch (failure) {
    const error = mapProblem(failure);
    if (error.code === "age_restricted") return { status: "ready", restricted: "age" };
    if (error.code === "social_restricted") return { status: "ready", restricted: "social" };
    return { status: "unavailable" };
  }
}
