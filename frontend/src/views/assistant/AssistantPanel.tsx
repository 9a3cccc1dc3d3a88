// "Ask Orlume": the pill at the lower right corner and the dock it opens, over every page. The
// store is made once per page with the shell's hooks: actions reach the rest of the page through
// `perform`, the current page through `context`.

import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import "./assistant.css";
import type { Game } from "../../native/store-records";
import { useShell, type ShellServices } from "../../shell/services";
import { useStore } from "../../state/store";
import { ReportDialog, type ReportSubject } from "../social/friends/ReportDialog";
import { AccountCard } from "./AccountCard";
import { type Action, FALLBACK_TEXTS, ideaTitle, MESSAGE_LIMIT } from "./assistant-rules";
import { type AssistantMessage, AssistantStore, type Message } from "./assistant-store";
import { assistantStoreSlot, performAction, turnContext } from "./assistant-shell";

function useAssistantStore(services: ShellServices): AssistantStore {
  const latest = useRef(services);
  latest.current = services;
  const store = useMemo(() => {
    let corpus: Promise<readonly Game[]> | null = null;
    const client = latest.current.client;
    const made = new AssistantStore(
      {
        assistant: (player, action) => client.assistant(player, action as never),
        assistantTurn: (player, turn, onEvent) => client.assistantTurn(player, turn as never, onEvent as never),
        stopAssistant: (key) => client.stopAssistant(key),
        corpus: () => (corpus ??= client.catalog(null, null).then((page) => page.items).catch(() => ((corpus = null), []))),
      },
      { perform: (action) => performAction(latest.current, action), context: () => turnContext(latest.current.route) },
    );
    assistantStoreSlot.set(made);
    return made;
  }, []);
  const player = services.snapshot.account.player?.userId ?? null;
  useEffect(() => void store.setPlayer(player), [player]);
  return store;
}

function Sun({ busy }: { busy: boolean }) {
  return <span class={`assistant-sun${busy ? " assistant-sun-busy" : ""}`} aria-hidden="true" />;
}

function Blocks({ message, open }: { message: AssistantMessage; open(game: Game): void }) {
  const { client } = useShell();
  return (
    <>
      {message.blocks.map((block) =>
        block.kind === "games" ? (
          <ul class="assistant-picks" aria-label="Games for you" key="games">
            {block.items.map((pick) => (
              <li key={pick.game.id}>
                <button type="button" class="assistant-pick" aria-label={`View ${pick.game.title}`} onClick={() => open(pick.game)}>
                  <span class="assistant-pick-title">{pick.game.title}</span>
                  <span class="assistant-pick-why">{pick.why}</span>
                </button>
              </li>
            ))}
          </ul>
        ) : block.kind === "items" ? (
          <ul class="assistant-picks" aria-label="Items for you" key="items">
            {block.items.map((pick) => (
              <li key={pick.item.itemId} class="assistant-pick">
                <span class="assistant-pick-title">{pick.item.name}</span>
                <span class="assistant-pick-why">{pick.why}</span>
              </li>
            ))}
          </ul>
        ) : (
          <p class="assistant-create" key="create">
            <button type="button" class="button button-quiet" onClick={() => void client.openWebsite({ engineCreate: { prompt: block.prompt } }).catch(() => {})}>
              Create it in Orlume Engine
            </button>{" "}
            <button type="button" class="button button-quiet" onClick={() => void client.openWebsite("build").catch(() => {})}>
              How building works
            </button>
          </p>
        ),
      )}
    </>
  );
}

/** An idea for the Idea Board: its title, its pitch when it says more, and the way to post it. */
function IdeaCard({ draft, post }: { draft: { title: string; pitch: string }; post(): void }) {
  const sameAsTitle = draft.pitch.trim().toLowerCase() === draft.title.trim().toLowerCase();
  return (
    <div class="assistant-idea">
      <p class="assistant-quick-label">Idea Board</p>
      <p class="assistant-idea-title">{draft.title}</p>
      {draft.pitch && !sameAsTitle ? <p class="assistant-note">{draft.pitch}</p> : null}
      <button type="button" class="button button-quiet" onClick={post}>
        Post it to the Idea Board
      </button>
    </div>
  );
}

/** True once the message has been pending for 250 ms. */
function usePendingLong(pending: boolean): boolean {
  const [long, setLong] = useState(false);
  useEffect(() => {
    setLong(false);
    if (!pending) return;
    const timer = setTimeout(() => setLong(true), 250);
    return () => clearTimeout(timer);
  }, [pending]);
  return long;
}

interface ReplyProps {
  message: AssistantMessage;
  store: AssistantStore;
  /** The signed-in player the store works for, or null. */
  player: string | null;
  report(subject: ReportSubject): void;
}

function AssistantReply({ message, store, player, report }: ReplyProps) {
  const services = useShell();
  const open = (game: Game) => performAction(services, { type: "open_game", label: game.title, gameId: game.id });
  const streaming = message.state === "streaming" || message.state === "pending";
  const hasPicks = message.blocks.some((b) => b.kind !== "create");
  const chips = message.actions.filter((a): a is Action => a !== null && a.type !== "open_post_idea");
  const ideas = message.actions.filter((a): a is Extract<Action, { type: "open_post_idea" }> => a?.type === "open_post_idea");
  const create = message.blocks.find((b) => b.kind === "create");
  const questionIdea = message.state === "answered" && !hasPicks && create && !ideas.length;
  const thinking = usePendingLong(message.state === "pending") && !message.tools.length;
  const checkedAccount = message.tools.some((tool) => tool.name === "get_my_account" && tool.status === "done");
  const postQuestion = () =>
    performAction(services, { type: "open_post_idea", label: "Post", draft: { title: ideaTitle(message.query), pitch: message.query, tags: [] } });
  return (
    <li class="assistant-message assistant-reply" data-state={message.state}>
      {message.tools.length ? (
        <ul class="assistant-steps" aria-label="Steps">
          {message.tools.map((tool) => (
            <li key={tool.id} data-status={tool.status}>
              {tool.status === "error" ? `${tool.label} didn’t work` : tool.label}
            </li>
          ))}
        </ul>
      ) : null}
      {message.text ? <p class="assistant-text">{message.text}</p> : null}
      {thinking ? <p class="assistant-note">Ask Orlume is thinking</p> : null}
      {checkedAccount && player ? <AccountCard player={player} /> : null}
      {questionIdea ? <IdeaCard draft={{ title: ideaTitle(message.query), pitch: message.query }} post={postQuestion} /> : null}
      <Blocks message={message} open={open} />
      {ideas.map((idea, i) => (
        <IdeaCard key={`idea-${i}`} draft={idea.draft} post={() => store.replay(idea)} />
      ))}
      {chips.length ? (
        <p class="assistant-chips">
          {chips.map((action, i) => (
            <button type="button" class="chip" key={i} onClick={() => store.replay(action)}>
              {action.label}
            </button>
          ))}
        </p>
      ) : null}
      {!hasPicks && message.quick?.length && (streaming || message.state === "fallback") ? (
        <div class="assistant-quick">
          <p class="assistant-quick-label">Quick matches</p>
          <ul>
            {message.quick.map((game) => (
              <li key={game.id}>
                <button type="button" class="assistant-pick" onClick={() => open(game)}>
                  <span class="assistant-pick-title">{game.title}</span>
                  <span class="assistant-pick-why">{game.subtitle}</span>
                </button>
              </li>
            ))}
          </ul>
        </div>
      ) : null}
      {message.state === "fallback" && message.fallback ? (
        <p class="assistant-note">
          {FALLBACK_TEXTS[message.fallback]}{" "}
          <button type="button" class="button button-quiet" onClick={() => services.navigate("discover", { query: message.query.slice(0, 120) })}>
            See all results
          </button>
        </p>
      ) : null}
      {message.state === "fallback" && message.quick?.length === 0 ? (
        <div class="assistant-nothing">
          <p>Nothing on Orlume Games matches that yet.</p>
          <IdeaCard draft={{ title: ideaTitle(message.query), pitch: message.query }} post={postQuestion} />
          <button type="button" class="button button-quiet" onClick={() => void services.client.openWebsite({ engineCreate: { prompt: message.query } }).catch(() => {})}>
            Create it in Orlume Engine
          </button>
        </div>
      ) : null}
      {message.state === "stopped" ? <p class="assistant-note">Stopped.</p> : null}
      {message.state === "failed" ? <p class="assistant-note">The answer was cut off.</p> : null}
      {message.retryable && (message.state !== "fallback" || message.fallback === "resting") ? (
        <button type="button" class="button" onClick={() => void store.retry(message.id)}>
          Try again
        </button>
      ) : null}
      {message.turnId && !streaming && player ? (
        <button
          type="button"
          class="button button-quiet assistant-report"
          onClick={() => report({ kind: "assistant_turn", id: message.turnId!, label: "this reply", excerpt: message.text })}
        >
          Report this reply
        </button>
      ) : null}
    </li>
  );
}

/** "Clear history", asking "Delete all?" first; drawn only while there are messages, so it closes with them. */
function ClearHistory({ store, sending }: { store: AssistantStore; sending: boolean }) {
  const [confirming, setConfirming] = useState(false);
  if (!confirming) {
    return (
      <button type="button" class="button button-quiet" disabled={sending} onClick={() => setConfirming(true)}>
        Clear history
      </button>
    );
  }
  return (
    <span class="assistant-confirm" role="group" aria-label="Delete all?">
      <span aria-hidden="true">Delete all?</span>
      <button type="button" class="button button-quiet" disabled={sending} onClick={() => void store.clearHistory()}>
        Clear
      </button>
      <button type="button" class="button button-quiet" onClick={() => setConfirming(false)}>
        Cancel
      </button>
    </span>
  );
}

function Dock({ store, report }: { store: AssistantStore; report(subject: ReportSubject): void }) {
  const state = useStore(store.state);
  const services = useShell();
  const signedIn = state.playerId !== null;
  const log = useRef<HTMLOListElement>(null);
  useEffect(() => {
    const element = log.current;
    if (element) element.scrollTop = element.scrollHeight;
  }, [state.messages]);
  const remaining = MESSAGE_LIMIT - state.draft.length;
  return (
    <section
      class="assistant-dock"
      role="dialog"
      aria-label="Ask Orlume"
      onKeyDown={(event) => {
        if (event.key !== "Escape") return;
        if (state.sending) store.stop();
        else store.collapse();
      }}
    >
      <header class="assistant-head">
        <Sun busy={state.sending} />
        <h2>Ask Orlume</h2>
        {state.messages.length && signedIn ? <ClearHistory store={store} sending={state.sending} /> : null}
        <button type="button" class="icon-button" aria-label="Minimize Ask Orlume" onClick={() => store.collapse()}>
          –
        </button>
        <button type="button" class="icon-button" aria-label="Close Ask Orlume" onClick={() => store.close()}>
          ×
        </button>
      </header>
      <ol class="assistant-log" role="log" aria-label="Conversation" aria-live="off" ref={log}>
        <li class="assistant-prompt">Explain what kind of game you want to play and I’ll find it.</li>
        {signedIn ? null : (
          <li class="assistant-signed-out">
            Ask Orlume needs a Orlume account. Search still works without one.{" "}
            <button type="button" class="button button-quiet" onClick={() => services.requestSignIn({ title: "Sign in to chat" })}>
              Sign in to chat
            </button>
          </li>
        )}
        {state.messages.map((message) =>
          message.role === "user" ? (
            <li class="assistant-message assistant-question" key={message.id}>
              {message.text}
            </li>
          ) : (
            <AssistantReply key={message.id} message={message} store={store} player={state.playerId} report={report} />
          ),
        )}
        {state.message ? <li class="assistant-note">{state.message}</li> : null}
      </ol>
      <form
        class="assistant-composer"
        onSubmit={(event) => {
          event.preventDefault();
          if (state.sending) store.stop();
          else void store.send(state.draft);
        }}
      >
        <textarea
          rows={1}
          aria-label="Ask Orlume"
          maxLength={MESSAGE_LIMIT}
          value={state.draft}
          disabled={!signedIn}
          placeholder={signedIn ? "Find a game, an item, or go somewhere…" : "Sign in to chat"}
          onInput={(event) => store.setDraft((event.target as HTMLTextAreaElement).value)}
          onKeyDown={(event) => {
            if (event.key === "Enter" && !event.shiftKey && !event.isComposing) {
              event.preventDefault();
              void store.send(state.draft);
            }
          }}
        />
        {state.draft.length > 400 ? <span class="assistant-counter">{remaining}</span> : null}
        {state.sending ? (
          <button type="submit" class="button">
            Stop
          </button>
        ) : (
          <button type="submit" class="button button-primary" disabled={!signedIn || !state.draft.trim()}>
            Send
          </button>
        )}
      </form>
      <button type="button" class="button button-quiet assistant-notice" onClick={() => void services.client.openWebsite("ai_notice").catch(() => {})}>
        AI notice
      </button>
    </section>
  );
}

/** What the polite live region says: the newest live answer's text, or its fallback text. */
function announcement(messages: readonly Message[]): string {
  const last = [...messages].reverse().find((m): m is AssistantMessage => m.role === "assistant" && m.live);
  if (!last) return "";
  if (last.state === "answered") return last.text;
  return last.state === "fallback" && last.fallback ? FALLBACK_TEXTS[last.fallback] : "";
}

/** The panel over the page; while the palette is open the palette draws it in its dialog instead. */
export function AssistantPanel() {
  const services = useShell();
  const store = useAssistantStore(services);
  const state = useStore(store.state);
  return state.host ? null : <PanelSurface store={store} />;
}

/** The panel inside the palette's dialog while the palette is its host (the palette draws this). */
export function PaletteAssistant() {
  const store = useStore(assistantStoreSlot);
  return store ? <PanelSurface store={store} /> : null;
}

function PanelSurface({ store }: { store: AssistantStore }) {
  const state = useStore(store.state);
  // Beside the dock, not inside it: the report dialog's Escape must not reach the dock's.
  const [reporting, setReporting] = useState<ReportSubject | null>(null);
  if (!state.visible || state.restricted) return null;
  return (
    <aside class="assistant-panel" data-expanded={state.expanded}>
      <p class="visually-hidden" aria-live="polite">
        {announcement(state.messages)}
      </p>
      {state.expanded ? (
        <Dock store={store} report={setReporting} />
      ) : (
        <div class="assistant-pill">
          <button type="button" class="assistant-pill-open" aria-label="Open Ask Orlume" onClick={() => store.expand()}>
            <Sun busy={state.sending} />
            <span>Ask Orlume</span>
            <span class="assistant-pill-hint">{state.sending ? "Working…" : "Describe a game…"}</span>
          </button>
          <button type="button" class="icon-button" aria-label="Close Ask Orlume" onClick={() => store.close()}>
            ×
          </button>
        </div>
      )}
      {reporting ? <ReportDialog subject={reporting} onClose={() => setReporting(null)} /> : null}
    </aside>
  );
}

/** Opens the dock (the account menu's "Ask Orlume"). */
export function openAssistant(): void {
  assistantStoreSlot.get()?.expand();
}
