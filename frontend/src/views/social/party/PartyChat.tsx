// The party chat: read on opening, caught up on each chat revision (and every 15 s while the state is
// not pushed live), messages that expire dropped, report and block for other members' messages. Each
// read runs in place of the one of its kind in flight; another party drops the catch-up in flight.

import { Ban, Flag } from "lucide-preact";
import { useEffect, useRef, useState } from "preact/hooks";
import type { ChannelMessage, Party, SocialPlayer } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import type { ReportSubject } from "../../../kit/view-parts";
import { ReportDialog } from "../friends/ReportDialog";
import { AlertLine, ConfirmStep } from "../kit/parts";
import { useLocalRunner } from "../../../state/action-runner";
import { attemptSocial, useSendSocial, useSocialRunner } from "../kit/social-runner";
import { relativeTime, sendable } from "../kit/texts";
import { Composer } from "../messages/Composer";
import { useSocialPage } from "../social-context";
import { highWater, mergeChat } from "./chat-list";

export const CHAT_POLL_MS = 15_000;

export function PartyChat({ party }: { party: Party }) {
  const { social, me } = useSocialPage();
  const { client } = useShell();
  const send = useSendSocial();
  const runner = useSocialRunner();
  // The chat's reads: each in place of the one of its kind in flight, without touching the send errors.
  const reads = useLocalRunner({ failureText: () => null });
  const [list, setList] = useState<ChannelMessage[]>([]);
  const [text, setText] = useState("");
  const [report, setReport] = useState<ReportSubject | null>(null);
  const [blocking, setBlocking] = useState<SocialPlayer | null>(null);
  const listRef = useRef(list);
  listRef.current = list;
  const box = useRef<HTMLOListElement>(null);

  useEffect(() => {
    reads.drop("catch-up");
    setList([]);
    client.analytics("chat_opened", { kind: "party" });
    const open = () => attemptSocial(send, { kind: "party_chat", partyId: party.id, after: null });
    void reads.latest("open", open).then((outcome) => {
      const result = outcome.ok ? outcome.value : null;
      if (result?.ok && result.reply.kind === "party_chat") setList(mergeChat([], result.reply.messages, Date.now()));
    });
  }, [party.id]);

  const catchUp = () => {
    const after = highWater(listRef.current);
    const read = () =>
      attemptSocial(send, { kind: "party_chat", partyId: party.id, after: after === 0 ? null : after });
    void reads.latest("catch-up", read).then((outcome) => {
      const result = outcome.ok ? outcome.value : null;
      if (result?.ok && result.reply.kind === "party_chat") {
        const more = result.reply.messages;
        setList((now) => mergeChat(now, more, Date.now()));
      }
    });
  };
  useEffect(() => {
    if (social.partyChatRevision > 0) catchUp();
  }, [social.partyChatRevision, social.live, party.id]);
  useEffect(() => {
    if (social.live) return;
    const timer = setInterval(catchUp, CHAT_POLL_MS);
    return () => clearInterval(timer);
  }, [social.live, party.id]);

  useEffect(() => {
    const element = box.current;
    // Only the list scrolls, never the page around it.
    if (element) element.scrollTop = element.scrollHeight;
  }, [list.length]);

  const post = async () => {
    const trimmed = text.trim();
    if (!sendable(trimmed)) return;
    runner.setError(null);
    const reply = await runner.act("send", { kind: "send_party_message", partyId: party.id, text: trimmed });
    if (reply?.kind === "party_message") {
      const message = reply.message;
      setList((now) => mergeChat(now, [message], Date.now()));
      setText("");
    }
  };

  const memberOf = (id: string | null | undefined) =>
    party.members.find((member) => member.player.id === id)?.player ?? null;
  return (
    <section class="social-section party-chat" aria-label="Party chat">
      <h2>Party chat</h2>
      <p class="social-quiet">Messages disappear after 24 hours. People who join later don’t see earlier messages.</p>
      <ol class="social-thread-messages" ref={box} aria-label="Party messages">
        {list.length === 0 ? <li class="social-quiet">No messages yet. Say hi to your party.</li> : null}
        {list.map((message) => {
          const mine = message.playerId === me;
          const sender = memberOf(message.playerId);
          const author = mine ? "You" : (sender?.displayName ?? "Former member");
          return (
            <li key={message.id} class={mine ? "social-bubble mine" : "social-bubble"}>
              <span class="social-bubble-meta">{`${author} · ${relativeTime(message.createdAt)}`}</span>
              <p class="social-bubble-text" dir="auto">
                {message.text}
              </p>
              {!mine ? (
                <span class="social-bubble-meta">
                  <button
                    type="button"
                    class="icon-button"
                    aria-label={`Report message from ${author}`}
                    onClick={() => setReport({ kind: "channel_message", id: message.id, label: "message" })}
                  >
                    <Flag size={14} aria-hidden="true" />
                  </button>
                  {sender ? (
                    <button
                      type="button"
                      class="icon-button"
                      aria-label={`Block ${sender.displayName}`}
                      onClick={() => setBlocking(sender)}
                    >
                      <Ban size={14} aria-hidden="true" />
                    </button>
                  ) : null}
                </span>
              ) : null}
            </li>
          );
        })}
      </ol>
      <Composer
        label="Message your party"
        text={text}
        onText={setText}
        onSend={() => void post()}
        disabled={runner.pending === "send"}
      />
      <AlertLine text={blocking ? null : runner.error} />
      {report ? <ReportDialog subject={report} onClose={() => setReport(null)} /> : null}
      {blocking ? (
        <ConfirmStep
          title={`Block ${blocking.displayName}?`}
          text="You won’t see each other’s messages. This also removes them from your friends and requests. Report anything you’re worried about first."
          confirmLabel="Block"
          busy={runner.pending !== null}
          onCancel={() => setBlocking(null)}
          onConfirm={async () => {
            if (await runner.act("block", { kind: "block", playerId: blocking.id })) setBlocking(null);
          }}
        >
          <AlertLine text={runner.error} />
        </ConfirmStep>
      ) : null}
    </section>
  );
}
