// The messages page: the conversation list beside the selected conversation, and a new-message
// picker of friends.

import { useEffect, useRef, useState } from "preact/hooks";
import { Avatar } from "../kit/Avatar";
import { EmptyState, PageHead, PersonRow } from "../kit/parts";
import { ModalDialog } from "../../../kit/ModalDialog";
import { friendPresenceText, relativeTime } from "../kit/texts";
import { useSocialPage } from "../social-context";
import { ConversationThread } from "./ConversationThread";

export function MessagesPage() {
  const { social, me, peer, setPeer } = useSocialPage();
  const [picking, setPicking] = useState(false);
  const remembered = useRef<string | null>(null);
  const hasFriends = social.friends.length > 0;

  const isBlocked = (id: string) => social.blocked.some((entry) => entry.player.id === id);
  const isValid = (id: string) =>
    !isBlocked(id) &&
    (social.friends.some((entry) => entry.player.id === id) ||
      social.conversations.some((entry) => entry.player.id === id));

  useEffect(() => {
    if (peer !== null && isValid(peer)) {
      remembered.current = peer;
      return;
    }
    const lost = remembered.current !== null && remembered.current === peer;
    if (peer !== null && (lost || isBlocked(peer))) {
      remembered.current = null;
      setPeer(null);
    }
  }, [peer, social]);

  return (
    <div class="social-page social-messages-page">
      <PageHead title="Messages" lead="Messages are only between friends.">
        <button type="button" class="button button-primary" disabled={!hasFriends} onClick={() => setPicking(true)}>
          New message
        </button>
      </PageHead>
      <div class="social-messages-layout">
        <nav class="social-conversation-list" aria-label="Conversations">
          {social.conversations.length === 0 ? (
            <p class="social-quiet">
              {hasFriends
                ? "Messages with your friends show up here."
                : "Messages are between friends. Add a friend to start a conversation."}
            </p>
          ) : (
            social.conversations.map((conversation) => {
              const name = conversation.player.displayName;
              const last = conversation.lastMessage;
              return (
                <button
                  key={conversation.player.id}
                  type="button"
                  class="social-conversation-item"
                  aria-current={peer === conversation.player.id ? "true" : undefined}
                  aria-label={`Conversation with ${name}${conversation.unread > 0 ? `, ${conversation.unread} unread` : ""}`}
                  onClick={() => setPeer(conversation.player.id)}
                >
                  <Avatar player={conversation.player} />
                  <span class="social-person-text">
                    <span class="social-person-name">{name}</span>
                    <span class="social-person-detail">
                      {last.senderId === me ? "You: " : ""}
                      {last.text}
                    </span>
                  </span>
                  <span class="social-conversation-side">
                    <span class="conversation-time">{relativeTime(last.createdAt)}</span>
                    {conversation.unread > 0 ? <span class="count-badge">{conversation.unread}</span> : null}
                  </span>
                </button>
              );
            })
          )}
        </nav>
        <div class="social-thread-column">
          {peer !== null ? (
            <ConversationThread key={peer} peerId={peer} />
          ) : (
            <EmptyState title="Message your friends" text="Choose a conversation, or start a new one with a friend." />
          )}
        </div>
      </div>
      {picking ? (
        <ModalDialog title="New message" onClose={() => setPicking(false)}>
          <ul class="social-person-list">
            {social.friends.map((friend) => (
              <PersonRow
                key={friend.player.id}
                player={friend.player}
                presence={friend.presence}
                detail={friendPresenceText(friend)}
                onOpen={() => {
                  setPicking(false);
                  setPeer(friend.player.id);
                }}
                openLabel={friend.player.displayName}
              />
            ))}
          </ul>
        </ModalDialog>
      ) : null}
    </div>
  );
}
