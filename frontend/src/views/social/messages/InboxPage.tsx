// The inbox: notices read on demand (on opening, on counter changes and when the window comes back),
// each opening where its kind belongs.

import {
  AtSign,
  Check,
  Gamepad2,
  Lightbulb,
  MessageCircle,
  MessageSquareReply,
  Swords,
  Trophy,
  UserPlus,
  Users,
  X,
  type LucideIcon,
} from "lucide-preact";
import { useEffect, useState } from "preact/hooks";
import type { Notice, SubjectKind } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { EmptyState, ErrorNotice, PageHead } from "../kit/parts";
import { useSocialRunner } from "../kit/social-runner";
import { relativeTime, socialProblemText } from "../kit/texts";
import { useSocialPage } from "../social-context";
import { noticeText } from "./notice-texts";

const ICONS: Record<SubjectKind, LucideIcon> = {
  friend_request: UserPlus,
  friend_accepted: Check,
  direct_message: MessageCircle,
  comment_reply: MessageSquareReply,
  party_invite: Users,
  party_invite_accepted: Gamepad2,
  rival_request: Swords,
  rival_accepted: Trophy,
  idea_claimed: Lightbulb,
  idea_made: AtSign,
};

export function InboxPage() {
  const { social, route, openInvitation } = useSocialPage();
  const { client } = useShell();
  const runner = useSocialRunner();
  const [items, setItems] = useState<Notice[] | null>(null);
  const [cursor, setCursor] = useState<string | null>(null);

  const load = async (more: boolean) => {
    const result = await runner.latest("load", { kind: "notifications", cursor: more ? cursor : null });
    if (result === null) return;
    if (!result.ok) {
      runner.setError(socialProblemText(result.problem));
      setItems((now) => now ?? []);
      return;
    }
    if (result.reply.kind !== "notifications") return;
    const { items: page, cursor: next } = result.reply;
    setItems((now) => (more && now ? [...now, ...page] : page));
    setCursor(next);
  };

  useEffect(() => {
    void load(false);
  }, [social.inboxUnread, social.inboxRevision]);

  // Read again when the window comes back after it was left.
  useEffect(() => {
    const host = client.bridge.host;
    let away = !host.isFocused() || !host.isVisible();
    return host.watch(() => {
      const here = host.isFocused() && host.isVisible();
      if (here && away) void load(false);
      away = !here;
    });
  }, []);

  const open = async (notice: Notice) => {
    if (!notice.read) void runner.attempt(`read:${notice.id}`, { kind: "read_notification", id: notice.id });
    const subject = notice.subject;
    switch (subject.kind) {
      case "friend_request":
      case "rival_request":
        return route({ to: "friends" });
      case "friend_accepted":
        return route(notice.player ? { to: "player", player: notice.player } : { to: "friends" });
      case "rival_accepted":
        return route(notice.player ? { to: "rival", player: notice.player } : { to: "friends" });
      case "party_invite_accepted":
        return route({ to: "party" });
      case "direct_message":
        return route({ to: "messages", peerId: subject.playerId });
      case "idea_claimed":
      case "idea_made":
        return route({ to: "idea", ideaId: subject.ideaId });
      case "party_invite": {
        const result = await runner.attempt(`invite:${notice.id}`, {
          kind: "party_invitation",
          invitationId: subject.invitationId,
        });
        return openInvitation(
          result.ok && result.reply.kind === "invitation" ? result.reply.invitation : "unavailable",
        );
      }
      case "comment_reply":
        try {
          await client.openWebsite({ game: { gameId: subject.gameId, comments: true } });
        } catch {
          runner.setError("Couldn’t open your browser. Try again.");
        }
        return;
    }
  };

  const dismiss = async (notice: Notice) => {
    const reply = await runner.act(`dismiss:${notice.id}`, { kind: "dismiss_notification", id: notice.id });
    if (reply) setItems((now) => now?.filter((entry) => entry.id !== notice.id) ?? now);
  };

  return (
    <div class="social-page inbox-page">
      <PageHead title="Inbox" lead="Friend requests, party invites and messages." />
      <ErrorNotice text={runner.error} onDismiss={() => runner.setError(null)} />
      {items === null ? (
        <EmptyState title="Checking your inbox" text="One moment." />
      ) : items.length === 0 ? (
        <EmptyState title="You’re all caught up" text="Friend requests, party invites and messages show up here." />
      ) : (
        <ul class="social-notice-list">
          {items.map((notice) => {
            const Icon = ICONS[notice.subject.kind] ?? Users;
            const text = noticeText(notice);
            return (
              <li
                key={notice.id}
                class={notice.read ? "social-inbox-notice" : "social-inbox-notice unread"}
                data-kind={notice.subject.kind}
              >
                <button type="button" class="social-inbox-open" onClick={() => void open(notice)}>
                  <span class="social-inbox-icon" aria-hidden="true">
                    <Icon size={18} />
                  </span>
                  <span class="social-person-text">
                    <strong class="social-person-name">{text}</strong>
                    <span class="social-person-detail">
                      {notice.read ? "" : "New · "}
                      {relativeTime(notice.createdAt)}
                    </span>
                  </span>
                </button>
                <button
                  type="button"
                  class="icon-button"
                  aria-label={`Dismiss: ${text}`}
                  disabled={runner.pending === `dismiss:${notice.id}`}
                  onClick={() => void dismiss(notice)}
                >
                  <X size={16} aria-hidden="true" />
                </button>
              </li>
            );
          })}
        </ul>
      )}
      {cursor && items && items.length > 0 ? (
        <button type="button" class="button" disabled={runner.pending !== null} onClick={() => void load(true)}>
          Show more
        </button>
      ) : null}
    </div>
  );
}
