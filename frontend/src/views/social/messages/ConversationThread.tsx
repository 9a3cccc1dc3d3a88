// One conversation: its messages (paged, caught up on each new messages revision, marked read), the
// queued messages of the outbox with their delivery states, and the message box.

import { Flag, MoreHorizontal, Trash2 } from "lucide-preact";
import { useEffect, useRef, useState } from "preact/hooks";
import type { DirectMessage, Outgoing, SocialAction, SocialPlayer, SocialReply } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { useLocalRunner } from "../../../state/action-runner";
import type { ReportSubject } from "../../../kit/view-parts";
import { ReportDialog } from "../friends/ReportDialog";
import { Avatar } from "../kit/Avatar";
import { AlertLine, EmptyState } from "../kit/parts";
import { attemptSocial, useSendSocial, useSocialRunner } from "../kit/social-runner";
import { friendPresenceText, handleText, joinDots, relativeTime, sendable, socialProblemText } from "../kit/texts";
import { knownPlayer, useSocialPage } from "../social-context";
import { Composer } from "./Composer";
import { fromPage, highestSequence, mergeAfter, mergeOlder, replaceById } from "./thread-list";

type Phase = "loading" | "loaded" | "unavailable" | "failed";

const SEND_PROBLEMS_SHOWN = new Set([
  "text_not_allowed",
  "invalid_request",
  "storage_unavailable",
  "outbox_full",
  "sign_in_required",
]);

function outboxStatus(entry: Outgoing): string {
  switch (entry.failure ?? null) {
    case null:
      return "Sending…";
    case "retryable":
      return "Couldn’t send.";
    case "recipient_unavailable":
      return "Not delivered. Messages are only between friends.";
    default:
      return "Not sent.";
  }
}

export function ConversationThread({ peerId }: { peerId: string }) {
  const { social, me, openPlayer } = useSocialPage();
  const { client } = useShell();
  const send = useSendSocial();
  const runner = useSocialRunner();
  // The thread's reads and sends: the latest read of each kind lands, and nothing once the thread is gone.
  const requests = useLocalRunner({ failureText: () => null });
  const ask = (key: string, action: SocialAction) =>
    requests.latest(key, () => attemptSocial(send, action)).then((outcome) => (outcome.ok ? outcome.value : null));
  const [messages, setMessages] = useState<DirectMessage[]>([]);
  const [cursor, setCursor] = useState<string | null>(null);
  const [phase, setPhase] = useState<Phase>("loading");
  const [text, setText] = useState("");
  const [report, setReport] = useState<ReportSubject | null>(null);
  const marked = useRef(0);
  const seenRevision = useRef(social.messagesRevision);
  const phaseRef = useRef(phase);
  phaseRef.current = phase;
  const list = useRef<HTMLOListElement>(null);

  const player: SocialPlayer = knownPlayer(social, peerId) ?? { id: peerId, displayName: "Player", handle: null };
  const friend = social.friends.find((entry) => entry.player.id === peerId) ?? null;
  const conversation = social.conversations.find((entry) => entry.player.id === peerId) ?? null;
  const queued = social.outbox.filter((entry) => entry.peerId === peerId);
  const name = player.displayName;

  const failed = (problem: string) => {
    if (problem === "not_found") setPhase("unavailable");
    else if (phaseRef.current !== "loaded") setPhase("failed");
  };

  const load = () => {
    void ask("load", { kind: "thread", playerId: peerId, cursor: null }).then((result) => {
      if (result === null) return;
      if (!result.ok) return failed(result.problem);
      if (result.reply.kind !== "thread") return;
      setMessages(fromPage(result.reply.messages));
      setCursor(result.reply.cursor);
      setPhase("loaded");
    });
  };

  useEffect(() => {
    client.analytics("chat_opened", { kind: "direct" });
    load();
  }, []);

  // A peer who became a friend can be messaged now.
  useEffect(() => {
    if (phase === "unavailable" && friend) load();
  }, [friend !== null]);

  // Catch-up on a new messages revision.
  useEffect(() => {
    if (phase !== "loaded" || social.messagesRevision === seenRevision.current) return;
    seenRevision.current = social.messagesRevision;
    void ask("catch-up", { kind: "thread_after", playerId: peerId, after: highestSequence(messages) }).then(
      (result) => {
        if (result === null) return;
        if (!result.ok) return result.problem === "invalid_request" ? load() : failed(result.problem);
        if (result.reply.kind !== "thread") return;
        if (!result.reply.complete) return load();
        const more = result.reply.messages;
        setMessages((loaded) => mergeAfter(loaded, more));
      },
    );
  }, [phase, social.messagesRevision]);

  // Read mark: the newest loaded sequence, once, above what the conversation already holds as read.
  const highest = highestSequence(messages);
  useEffect(() => {
    if (phase !== "loaded" || highest <= marked.current || highest <= (conversation?.lastReadSequence ?? 0)) return;
    const previous = marked.current;
    marked.current = highest;
    void attemptSocial(send, { kind: "mark_read", playerId: peerId, sequence: highest }).then((result) => {
      if (!result.ok && marked.current === highest) marked.current = previous;
    });
  }, [phase, highest, conversation?.lastReadSequence]);

  // The newest entry is scrolled into view when the count changes.
  useEffect(() => {
    const element = list.current;
    // Only the list scrolls, never the page around it.
    if (element) element.scrollTop = element.scrollHeight;
  }, [messages.length, queued.length]);

  const older = async () => {
    if (!cursor) return;
    const reply = await runner.act("older", { kind: "thread", playerId: peerId, cursor });
    if (reply?.kind !== "thread") return;
    setMessages((loaded) => mergeOlder(loaded, reply.messages));
    setCursor(reply.cursor);
  };

  const adoptSent = (reply: SocialReply | null) => {
    if (reply?.kind === "sent") setMessages((loaded) => replaceById(loaded, reply.message));
  };

  const sendMessage = async () => {
    const trimmed = text.trim();
    if (!sendable(trimmed)) return;
    runner.setError(null);
    setText("");
    const outcome = await requests.run(`send:${crypto.randomUUID()}`, () =>
      attemptSocial(send, { kind: "send_message", playerId: peerId, text: trimmed }),
    );
    if (!outcome.ok) return;
    const result = outcome.value;
    if (result.ok) {
      if (result.reply.kind === "sent") {
        const message = result.reply.message;
        setMessages((loaded) => mergeAfter(loaded, [message]));
      }
      return;
    }
    if (SEND_PROBLEMS_SHOWN.has(result.problem)) {
      setText((now) => (now === "" ? trimmed : now));
      runner.setError(socialProblemText(result.problem));
    } else if (result.problem === "not_found") setPhase("unavailable");
  };

  const busy = runner.pending !== null;
  const body = () => {
    if (phase === "unavailable")
      return <EmptyState title={`You can’t message ${name}`} text="Messages are only between friends." />;
    if (phase === "failed")
      return (
        <EmptyState title="Messages couldn’t load" text="Friends couldn’t be reached. Try again in a moment.">
          <button
            type="button"
            class="button"
            onClick={() => {
              setPhase("loading");
              load();
            }}
          >
            Try again
          </button>
        </EmptyState>
      );
    return (
      <>
        {cursor ? (
          <button
            type="button"
            class="button button-quiet social-thread-older"
            disabled={busy}
            onClick={() => void older()}
          >
            Load earlier messages
          </button>
        ) : null}
        <ol class="social-thread-messages" aria-label="Messages" ref={list}>
          {phase === "loading" ? <li class="social-quiet">Loading…</li> : null}
          {phase === "loaded" && messages.length === 0 && queued.length === 0 ? (
            <li class="social-quiet">{`Say hi to ${name}.`}</li>
          ) : null}
          {messages.map((message) => {
            const mine = message.senderId === me;
            return (
              <li
                key={message.id}
                class={mine ? "social-bubble mine" : "social-bubble"}
                data-sequence={message.sequence}
              >
                <p class="social-bubble-text" dir="auto">
                  {message.text}
                </p>
                <span class="social-bubble-meta">
                  {relativeTime(message.createdAt)}
                  {!mine ? (
                    <button
                      type="button"
                      class="icon-button"
                      aria-label="Report message"
                      onClick={() => setReport({ kind: "direct_message", id: message.id, label: "message" })}
                    >
                      <Flag size={14} aria-hidden="true" />
                    </button>
                  ) : null}
                </span>
              </li>
            );
          })}
          {queued.map((entry) => (
            <li key={`queued:${entry.id}`} class="social-bubble mine waiting" data-outbox={entry.id}>
              <p class="social-bubble-text" dir="auto">
                {entry.text}
              </p>
              <span class="social-bubble-meta">
                <span class={entry.failure ? "social-outbox-status failed" : "social-outbox-status"}>
                  {outboxStatus(entry)}
                </span>
                {entry.failure === "retryable" ? (
                  <button
                    type="button"
                    class="button button-quiet"
                    disabled={busy}
                    onClick={async () =>
                      adoptSent(await runner.act("retry_message", { kind: "retry_message", id: entry.id }))
                    }
                  >
                    Try again
                  </button>
                ) : null}
                {entry.failure ? (
                  <button
                    type="button"
                    class="icon-button"
                    aria-label="Delete message"
                    disabled={busy}
                    onClick={async () =>
                      adoptSent(await runner.act("discard_message", { kind: "discard_message", id: entry.id }))
                    }
                  >
                    <Trash2 size={14} aria-hidden="true" />
                  </button>
                ) : null}
              </span>
            </li>
          ))}
        </ol>
        <Composer label={`Message ${name}`} text={text} onText={setText} onSend={() => void sendMessage()} />
        <AlertLine text={runner.error} />
      </>
    );
  };

  return (
    <section class="social-thread" aria-label={`Conversation with ${name}`}>
      <header class="social-thread-head">
        <Avatar player={player} presence={friend?.presence} />
        <span class="social-person-text">
          <span class="social-person-name">{name}</span>
          <span class="social-person-detail">{joinDots(handleText(player), friendPresenceText(friend))}</span>
        </span>
        <button
          type="button"
          class="icon-button"
          aria-label={`Player options for ${name}`}
          onClick={() => openPlayer(player)}
        >
          <MoreHorizontal size={18} aria-hidden="true" />
        </button>
      </header>
      {body()}
      {report ? <ReportDialog subject={report} onClose={() => setReport(null)} /> : null}
    </section>
  );
}
