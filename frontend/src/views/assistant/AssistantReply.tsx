// One answer in the conversation: its tool steps, text, account card, picks, idea cards, action chips,
// quick matches or fallback, and the ways to try again or report it.

import { useEffect, useState } from "preact/hooks";
import type { Game } from "../../native/store-records";
import type { ReportSubject } from "../../kit/view-parts";
import { AccountCard } from "./AccountCard";
import { FALLBACK_TEXTS } from "./assistant-problems";
import { type Action, hasEffect } from "./assistant-reader";
import type { AssistantMessage } from "./assistant-messages";
import type { AssistantStore } from "./assistant-store";
import { ideaTitle } from "./assistant-text";
import { CreateLinks } from "./CreateLinks";
import { IdeaCard } from "./IdeaCard";
import { Blocks } from "./ReplyBlocks";

const STEP_MARKS: Record<string, string> = { running: "•", done: "✓", error: "!" };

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

export interface ReplyProps {
  message: AssistantMessage;
  store: AssistantStore;
  /** The signed-in player the store works for, or null. */
  player: string | null;
  report(subject: ReportSubject): void;
}

export function AssistantReply({ message, store, player, report }: ReplyProps) {
  const perform = (action: Action) => store.replay(action);
  const open = (game: Game) => perform({ type: "open_game", label: game.title, gameId: game.id });
  const streaming = message.state === "streaming" || message.state === "pending";
  const hasPicks = message.blocks.some((b) => b.kind !== "create");
  const chips = message.actions.filter((a): a is Action => a !== null && a.type !== "open_post_idea" && hasEffect(a));
  const ideas = message.actions.filter(
    (a): a is Extract<Action, { type: "open_post_idea" }> => a?.type === "open_post_idea",
  );
  const create = message.blocks.find((b) => b.kind === "create");
  const questionIdea = message.state === "answered" && !hasPicks && create && !ideas.length;
  const thinking = usePendingLong(message.state === "pending") && !message.tools.length;
  const checkedAccount = message.tools.some((tool) => tool.name === "get_my_account" && tool.status === "done");
  const postQuestion = () =>
    perform({
      type: "open_post_idea",
      label: "Post",
      draft: { title: ideaTitle(message.query), pitch: message.query, tags: [] },
    });
  return (
    <li class="assistant-message assistant-reply" data-state={message.state}>
      {message.tools.length ? (
        <ul class="assistant-steps" aria-label="Steps">
          {message.tools.map((tool) => (
            <li key={tool.id} data-status={tool.status}>
              <span class="assistant-step-mark" aria-hidden="true">
                {STEP_MARKS[tool.status]}
              </span>{" "}
              {tool.status === "error" ? `${tool.label} didn’t work` : tool.label}
            </li>
          ))}
        </ul>
      ) : null}
      {message.text ? <p class="assistant-text">{message.text}</p> : null}
      {thinking ? <p class="assistant-note">Ask Orlume is thinking</p> : null}
      {checkedAccount && player ? <AccountCard player={player} /> : null}
      {questionIdea ? (
        <IdeaCard draft={{ title: ideaTitle(message.query), pitch: message.query }} post={postQuestion} />
      ) : null}
      <Blocks message={message} perform={perform} />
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
          <button
            type="button"
            class="button button-quiet"
            onClick={() =>
              perform({
                type: "navigate",
                label: "See all results",
                route: "search",
                params: { q: message.query.slice(0, 120) },
              })
            }
          >
            See all results
          </button>
        </p>
      ) : null}
      {message.state === "fallback" && message.quick?.length === 0 ? (
        <div class="assistant-nothing">
          <p>Nothing on Orlume Games matches that yet.</p>
          <IdeaCard draft={{ title: ideaTitle(message.query), pitch: message.query }} post={postQuestion} />
          <CreateLinks prompt={message.query} />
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
          onClick={() =>
            report({ kind: "assistant_turn", id: message.turnId!, label: "this reply", excerpt: message.text })
          }
        >
          Report this reply
        </button>
      ) : null}
    </li>
  );
}
