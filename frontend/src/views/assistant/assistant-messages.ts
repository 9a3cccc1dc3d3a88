// The conversation's messages and the rules of one answer, apart from the store that keeps them: a
// new answer, what each streamed event and the finished turn change in it, which of its actions run
// by themselves, and its picked games as the catalogue has them now.

import type { Game } from "../../native/store-records";
import type { Fallback } from "./assistant-problems";
import {
  type Action,
  type Block,
  type Event,
  hasEffect,
  navigates,
  opensWebsite,
  STREAM_LIMIT,
  type Tool,
  type Turn,
  TOOL_LIMIT,
} from "./assistant-reader";

export type MessageState = "pending" | "streaming" | "answered" | "fallback" | "failed" | "stopped";

export interface AssistantMessage {
  id: string;
  role: "assistant";
  query: string;
  key: string;
  turnId: string | null;
  state: MessageState;
  text: string;
  blocks: Block[];
  tools: Tool[];
  actions: (Action | null)[];
  ran: number[];
  live: boolean;
  quick: Game[] | null;
  fallback: Fallback;
  retryable: boolean;
}
export interface UserMessage {
  id: string;
  role: "user";
  text: string;
}
export type Message = UserMessage | AssistantMessage;

/** The answer to `query` while its turn runs (live), or a stored turn's answer read back (not live). */
export function newAnswer(id: string, query: string, key: string, stored?: Turn): AssistantMessage {
  return {
    id,
    role: "assistant",
    query,
    key,
    turnId: stored?.turnId ?? null,
    state: stored ? "answered" : "pending",
    text: stored?.reply.text ?? "",
    blocks: stored?.reply.blocks ?? [],
    tools: [],
    actions: stored?.reply.actions ?? [],
    ran: [],
    live: !stored,
    quick: null,
    fallback: "",
    retryable: false,
  };
}

/** What a streamed event changes in the answer; blocks of picks replace the quick search's games. */
export function eventChange(message: AssistantMessage, event: Event): Partial<AssistantMessage> {
  switch (event.type) {
    case "start":
      return { turnId: event.turnId };
    case "text":
      return { text: (message.text + event.text).slice(0, STREAM_LIMIT), state: "streaming" };
    case "tool": {
      const known = message.tools.some((tool) => tool.id === event.tool.id);
      const tools = known
        ? message.tools.map((tool) => (tool.id === event.tool.id ? event.tool : tool))
        : [...message.tools, event.tool];
      return { tools: tools.slice(-TOOL_LIMIT), state: "streaming" };
    }
    case "blocks":
      return { blocks: event.blocks, state: "streaming", ...picksChange(event.blocks) };
    case "action": {
      const actions = [...message.actions];
      while (actions.length < event.index) actions.push(null);
      actions[event.index] = event.action;
      return { actions };
    }
    default:
      return {};
  }
}

/** The answer as its finished turn gives it; an action the turn leaves out keeps the streamed one. */
export function finishedChange(message: AssistantMessage, turn: Turn): Partial<AssistantMessage> {
  return {
    state: "answered",
    turnId: turn.turnId,
    text: turn.reply.text,
    blocks: turn.reply.blocks,
    actions: turn.reply.actions.map((action, i) => action ?? message.actions[i] ?? null),
    tools: settledTools(message.tools),
    fallback: "",
    retryable: false,
    ...picksChange(turn.reply.blocks),
  };
}

/** The tools of an answer that stopped streaming: none is still running. */
export function settledTools(tools: readonly Tool[]): Tool[] {
  return tools.map((tool) => (tool.status === "running" ? { ...tool, status: "done" } : tool));
}

/** Blocks that pick games empty the quick search's row, which they answer instead. */
function picksChange(blocks: readonly Block[]): Partial<AssistantMessage> {
  return blocks.some((block) => block.kind !== "create") ? { quick: [] } : {};
}

/**
 * The indexes of a live answer's actions that run by themselves now: those not yet run that stay in
 * the app and do something, with at most one navigation over the whole answer.
 */
export function actionsToRun(message: AssistantMessage): number[] {
  let navigated = message.ran.some((i) => {
    const ran = message.actions[i];
    return ran ? navigates(ran) : false;
  });
  const chosen: number[] = [];
  message.actions.forEach((action, i) => {
    if (!action || message.ran.includes(i) || opensWebsite(action) || !hasEffect(action)) return;
    if (navigates(action)) {
      if (navigated) return;
      navigated = true;
    }
    chosen.push(i);
  });
  return chosen;
}

/** The answer's picked games as the catalogue has them now, where it has them. */
export function withCatalogueGames(blocks: readonly Block[], corpus: readonly Game[]): Block[] {
  const byId = new Map(corpus.map((game) => [game.id, game]));
  return blocks.map((block) =>
    block.kind === "games"
      ? { ...block, items: block.items.map((pick) => ({ ...pick, game: byId.get(pick.game.id) ?? pick.game })) }
      : block,
  );
}
