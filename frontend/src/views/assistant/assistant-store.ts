// The assistant's one store per page: the player it works for, the assistant's status, the
// conversation with its turns as they stream in, stop, retry and clear, and the pill and dock. Every
// asynchronous step checks the generation, so nothing of a previous player or a stopped turn lands.
// What an event or a finished turn changes in an answer is assistant-messages.ts's; what the daemon
// says of the player's session (the kept thread, the status), assistant-session.ts's.

import { createStore, type Store } from "../../state/store";
import type { AssistantAction, AssistantReply, TurnEvent, TurnRequest } from "../../native/generated-records";
import type { Game } from "../../native/store-records";
import { CLOSED_KEY, recall, remember, threadKey } from "./assistant-memory";
import { type AssistantError, type Fallback, fallbackOf, isTransient, retryableFallback } from "./assistant-problems";
import {
  actionsToRun,
  type AssistantMessage,
  eventChange,
  finishedChange,
  type Message,
  newAnswer,
  settledTools,
  withCatalogueGames,
} from "./assistant-messages";
import { type Action, type Event, isThreadId, leavesPalette, MESSAGE_LIMIT, type Turn } from "./assistant-reader";
import { quickMatches } from "./assistant-search";
import { keptConversation, statusOf } from "./assistant-session";
import { readTurn, StreamEnded } from "./assistant-stream";

export interface AssistantSnapshot {
  visible: boolean;
  expanded: boolean;
  /** The command palette is open, and the element the panel is placed in while it is. */
  paletteOpen: boolean;
  host: Element | null;
  playerId: string | null;
  status: "unknown" | "loading" | "ready" | "unavailable";
  consentVersion: string | null;
  restricted: "" | "age" | "social";
  threadId: string | null;
  messages: Message[];
  draft: string;
  sending: boolean;
  message: string;
}

/** What the store needs of the client (the page's client facade has these). */
export interface AssistantClient {
  assistant(player: string, action: AssistantAction): Promise<AssistantReply>;
  assistantTurn(player: string, turn: TurnRequest, onEvent: (event: TurnEvent) => void): Promise<null>;
  stopAssistant(key: string): Promise<null>;
  /** The quick search's corpus: the catalogue's games. */
  corpus(): Promise<readonly Game[]>;
}

export interface AssistantHooks {
  perform(action: Action): void;
  context(): { path: string; gameId?: string; ideaId?: string };
}

const EMPTY: AssistantSnapshot = {
  visible: false,
  expanded: false,
  paletteOpen: false,
  host: null,
  playerId: null,
  status: "unknown",
  consentVersion: null,
  restricted: "",
  threadId: null,
  messages: [],
  draft: "",
  sending: false,
  message: "",
};

function newKey(): string {
  return crypto.randomUUID();
}

export class AssistantStore {
  readonly state: Store<AssistantSnapshot> = createStore(EMPTY);
  private generation = 0;
  private messageCount = 0;
  private running: { abort: AbortController; key: string } | null = null;
  private statusLoad: Promise<void> | null = null;
  private closePalette: (() => void) | null = null;

  constructor(
    private readonly client: AssistantClient,
    private readonly hooks: AssistantHooks,
  ) {}

  private get s() {
    return this.state.get();
  }
  private patch(change: Partial<AssistantSnapshot>) {
    this.state.set({ ...this.s, ...change });
  }
  private patchMessage(id: string, change: Partial<AssistantMessage>) {
    this.patch({
      messages: this.s.messages.map((m) => (m.id === id && m.role === "assistant" ? { ...m, ...change } : m)),
    });
  }
  private messageOf(id: string): AssistantMessage | null {
    const found = this.s.messages.find((m) => m.id === id);
    return found && found.role === "assistant" ? found : null;
  }
  private readonly askDaemon = (player: string, action: AssistantAction) => this.client.assistant(player, action);
  private nextId() {
    return `m${++this.messageCount}`;
  }

  async setPlayer(player: string | null) {
    if (player === this.s.playerId) return;
    const generation = ++this.generation;
    this.abortRunning();
    this.state.set({ ...EMPTY, playerId: player, paletteOpen: this.s.paletteOpen, host: this.s.host });
    if (!player) return;
    const stored = recall(threadKey(player));
    if (isThreadId(stored)) {
      try {
        const kept = await keptConversation(this.askDaemon, player, stored, () => this.nextId());
        if (generation !== this.generation) return;
        const visible = recall(CLOSED_KEY) !== "1" && (this.s.visible || kept.turns > 0);
        this.patch({ messages: kept.messages, threadId: kept.threadId, visible });
      } catch {
        if (generation === this.generation) remember(threadKey(player), null);
      }
    }
    if (this.s.visible) void this.loadStatus();
  }

  loadStatus(): Promise<void> {
    const player = this.s.playerId;
    if (!player) return Promise.resolve();
    if (this.statusLoad) return this.statusLoad;
    const generation = this.generation;
    this.patch({ status: "loading" });
    this.statusLoad = (async () => {
      try {
        const change = await statusOf(this.askDaemon, player);
        // A restricted player's panel closes.
        if (generation === this.generation) this.patch(change.restricted ? { ...change, visible: false } : change);
      } finally {
        this.statusLoad = null;
      }
    })();
    return this.statusLoad;
  }

  private open(expanded: boolean) {
    if (this.s.restricted) return;
    remember(CLOSED_KEY, null);
    this.patch({ visible: true, expanded });
    if (this.s.status === "unknown") void this.loadStatus();
  }
  /** The panel moves into the palette's dialog while the palette is open. */
  paletteOpened(host: Element, close: () => void) {
    this.closePalette = close;
    this.patch({ paletteOpen: true, host });
    if (this.s.status === "unknown") void this.loadStatus();
  }
  paletteClosed() {
    this.closePalette = null;
    this.patch({ paletteOpen: false, host: null });
  }
  expand() {
    this.open(true);
  }
  collapse() {
    this.patch({ expanded: false });
  }
  close() {
    remember(CLOSED_KEY, "1");
    this.patch({ visible: false, expanded: false });
  }
  setDraft(text: string) {
    this.patch({ draft: text.slice(0, MESSAGE_LIMIT) });
  }
  ask(text: string) {
    this.open(true);
    if (!this.s.playerId) this.setDraft(text);
    else void this.send(text);
  }

  async send(raw: string) {
    const text = raw.trim();
    if (!text || [...text].length > MESSAGE_LIMIT || text.includes("\u0000") || this.s.sending) return;
    if (this.s.playerId && (this.s.status === "unknown" || this.s.status === "loading")) await this.loadStatus();
    if (this.s.restricted) return;
    const id = this.nextId();
    const message = newAnswer(id, text, newKey());
    this.patch({
      messages: [...this.s.messages, { id: this.nextId(), role: "user", text }, message],
      draft: "",
      message: "",
    });
    const quick = this.quickSearch(id, text);
    if (!this.s.playerId) return this.fallBack(id, quick, "signed_out", false);
    if (this.s.status !== "ready" || !this.s.consentVersion) return this.fallBack(id, quick, "resting", false);
    await this.runTurn(id, quick);
  }

  private quickSearch(id: string, text: string): Promise<void> {
    return this.client
      .corpus()
      .then((corpus) => quickMatches(text, corpus))
      .catch(() => [] as Game[])
      .then((quick) => {
        if (this.messageOf(id)?.quick === null) this.patchMessage(id, { quick });
      });
  }

  private async fallBack(id: string, quick: Promise<void>, fallback: Fallback, retryable: boolean) {
    await quick;
    this.patchMessage(id, { state: "fallback", fallback, retryable, live: false });
  }

  private async runTurn(id: string, quick: Promise<void>) {
    const message = this.messageOf(id);
    const player = this.s.playerId;
    const consentVersion = this.s.consentVersion;
    if (!message || !player || !consentVersion) return;
    const generation = this.generation;
    const abort = new AbortController();
    const running = { abort, key: message.key };
    this.running = running;
    this.patch({ sending: true });
    this.patchMessage(id, {
      state: "pending",
      text: "",
      blocks: [],
      tools: [],
      fallback: "",
      retryable: false,
      live: true,
    });
    const current = () => generation === this.generation && this.running === running && !abort.signal.aborted;
    const turnRequest = {
      message: message.query,
      consentVersion,
      context: this.hooks.context(),
      ...(this.s.threadId ? { threadId: this.s.threadId } : {}),
      key: message.key,
    };
    try {
      for await (const next of readTurn(
        (onEvent) => this.client.assistantTurn(player, turnRequest, onEvent),
        abort.signal,
      )) {
        if (!current()) throw new StreamEnded();
        if (next.type === "done") return this.finish(id, next.turn!, player);
        if (next.type === "error")
          throw { code: next.code, reason: next.reason, assistant: true } satisfies AssistantError;
        this.apply(id, next);
      }
    } catch (thrown) {
      if (thrown instanceof StreamEnded || !current()) return;
      await this.fail(id, thrown as AssistantError, quick);
    } finally {
      if (this.running === running) {
        this.running = null;
        if (generation === this.generation) this.patch({ sending: false });
      }
    }
  }

  private apply(id: string, event: Event) {
    const message = this.messageOf(id);
    if (!message) return;
    this.patchMessage(id, eventChange(message, event));
    if (event.type === "blocks") void this.refreshGames(id);
    if (event.type === "action") this.autoRun(id);
  }

  /** The picked games as the catalogue has them now, where it has them. */
  private async refreshGames(id: string) {
    const corpus = await this.client.corpus().catch(() => [] as readonly Game[]);
    const message = this.messageOf(id);
    if (!message || !corpus.length) return;
    this.patchMessage(id, { blocks: withCatalogueGames(message.blocks, corpus) });
  }

  private finish(id: string, turn: Turn, player: string) {
    const message = this.messageOf(id);
    if (!message) return;
    this.patchMessage(id, finishedChange(message, turn));
    remember(threadKey(player), turn.threadId);
    this.patch({ threadId: turn.threadId });
    void this.refreshGames(id);
    this.autoRun(id);
  }

  private async fail(id: string, error: AssistantError, quick: Promise<void>) {
    if (error.code === "age_restricted") return this.patch({ restricted: "age", visible: false });
    if (error.code === "social_restricted") this.patch({ restricted: "social", visible: false });
    if (error.code === "consent_required") void this.loadStatus();
    const message = this.messageOf(id);
    if (isTransient(error) && message && (message.text || message.blocks.length)) {
      return this.patchMessage(id, { state: "failed", retryable: true });
    }
    await quick;
    this.patchMessage(id, { state: "fallback", fallback: fallbackOf(error), retryable: retryableFallback(error) });
  }

  private autoRun(id: string) {
    const message = this.messageOf(id);
    if (!message || !message.live || !this.s.visible) return;
    const chosen = actionsToRun(message);
    if (!chosen.length) return;
    this.patchMessage(id, { ran: [...message.ran, ...chosen] });
    for (const i of chosen) this.perform(message.actions[i]!);
  }

  /** Performs an action the player chose in the panel (a chip, a card, an idea). */
  replay(action: Action) {
    this.perform(action);
  }

  private perform(action: Action) {
    if (this.s.paletteOpen && leavesPalette(action)) this.closePalette?.();
    this.hooks.perform(action);
  }

  private abortRunning() {
    const running = this.running;
    if (!running) return;
    this.running = null;
    running.abort.abort();
    void this.client.stopAssistant(running.key).catch(() => {});
  }

  stop() {
    const running = this.running;
    if (!running) return;
    const id = this.s.messages.find(
      (m) => m.role === "assistant" && m.key === running.key && (m.state === "pending" || m.state === "streaming"),
    )?.id;
    this.abortRunning();
    if (id) {
      const message = this.messageOf(id)!;
      this.patchMessage(id, {
        state: "stopped",
        retryable: true,
        tools: settledTools(message.tools),
      });
    }
    this.patch({ sending: false });
  }

  async retry(id: string) {
    const message = this.messageOf(id);
    if (!message || !message.retryable || !message.key || this.s.sending) return;
    if (this.s.status !== "ready") await this.loadStatus();
    if (this.s.status !== "ready") return;
    await this.runTurn(id, Promise.resolve());
  }

  async clearHistory() {
    const player = this.s.playerId;
    if (!player) return;
    const generation = this.generation;
    try {
      const reply = await this.client.assistant(player, { kind: "clear_history", key: newKey() });
      if (generation !== this.generation) return;
      if (reply.kind !== "cleared") throw new Error("unavailable");
      remember(threadKey(player), null);
      this.patch({ messages: [], threadId: null, message: "" });
      void this.loadStatus();
    } catch {
      if (generation === this.generation) this.patch({ message: "History couldn’t be cleared. Try again." });
    }
  }
}
