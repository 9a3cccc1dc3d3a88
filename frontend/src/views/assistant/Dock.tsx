// The open dock: its head, the conversation, the composer and the AI notice.

import { useEffect, useLayoutEffect, useRef } from "preact/hooks";
import { useShell } from "../../shell/services";
import { useStore } from "../../state/store";
import type { ReportSubject } from "../../kit/view-parts";
import { MESSAGE_LIMIT } from "./assistant-reader";
import type { AssistantStore } from "./assistant-store";
import type { Message } from "./assistant-messages";
import { AssistantReply } from "./AssistantReply";
import { ClearHistory } from "./ClearHistory";
import { Sun } from "./Sun";
import { useFocusClearOfDock } from "./use-focus-clear-of-dock";

/** How near the bottom the reader must be for new content to keep the log at the bottom. */
const FOLLOW_MARGIN_PX = 40;

/**
 * The conversation log follows new content while the reader is at (or within the margin of) its bottom,
 * and always after the player sends; a reader scrolled further up stays where they are.
 */
function useFollowedLog(messages: readonly Message[]) {
  const log = useRef<HTMLDivElement>(null);
  const following = useRef(true);
  const lastQuestion = useRef<string | null>(null);
  useLayoutEffect(() => {
    const element = log.current;
    if (!element) return;
    const asked = [...messages].reverse().find((m) => m.role === "user")?.id ?? null;
    const sent = asked !== lastQuestion.current;
    lastQuestion.current = asked;
    if (sent || following.current) element.scrollTop = element.scrollHeight;
  }, [messages]);
  useEffect(() => {
    const element = log.current;
    if (!element) return;
    const follow = () =>
      (following.current = element.scrollHeight - element.scrollTop - element.clientHeight <= FOLLOW_MARGIN_PX);
    element.addEventListener("scroll", follow, { passive: true });
    return () => element.removeEventListener("scroll", follow);
  }, []);
  return log;
}

export function Dock({ store, report }: { store: AssistantStore; report(subject: ReportSubject): void }) {
  const state = useStore(store.state);
  const services = useShell();
  const signedIn = state.playerId !== null;
  const log = useFollowedLog(state.messages);
  const box = useRef<HTMLTextAreaElement>(null);
  const dock = useRef<HTMLElement>(null);
  useFocusClearOfDock(dock);
  // In the palette the palette's own field keeps the focus. Read from the store, not this render: the
  // palette says it opened in its layout effect, after the dock in it was first drawn.
  useEffect(() => {
    if (!store.state.get().paletteOpen && signedIn) box.current?.focus();
  }, [state.paletteOpen, signedIn]);
  const remaining = MESSAGE_LIMIT - state.draft.length;
  return (
    <section
      ref={dock}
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
      {/* The log holds the list: a list's items need the list as their parent. */}
      <div class="assistant-log" role="log" aria-label="Conversation" aria-live="off" ref={log}>
        <ol class="assistant-log-items">
          <li class="assistant-prompt">Explain what kind of game you want to play and I’ll find it.</li>
          {signedIn ? null : (
            <li class="assistant-signed-out">
              Ask Orlume needs a Orlume account. Search still works without one.{" "}
              <button
                type="button"
                class="button button-quiet"
                onClick={() => services.requestSignIn({ title: "Sign in to chat" })}
              >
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
              <AssistantReply
                key={message.id}
                message={message}
                store={store}
                player={state.playerId}
                report={report}
              />
            ),
          )}
          {state.message ? <li class="assistant-note">{state.message}</li> : null}
        </ol>
      </div>
      <form
        class="assistant-composer"
        onSubmit={(event) => {
          event.preventDefault();
          if (state.sending) store.stop();
          else void store.send(state.draft);
        }}
      >
        <textarea
          ref={box}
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
      <button
        type="button"
        class="button button-quiet assistant-notice"
        onClick={() => void services.client.openWebsite("ai_notice").catch(() => {})}
      >
        AI notice
      </button>
    </section>
  );
}
