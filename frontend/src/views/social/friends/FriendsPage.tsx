// The friends page: friend requests, the friends with their presence, sent requests and the rivals.
// Every list follows the pushed state; an answered request shows when the next state arrives.

import { useState } from "preact/hooks";
import type { Friend } from "../../../native/social-records";
import { EmptyState, PageHead, PeopleSection, PersonRow } from "../kit/parts";
import { useSocialRunner } from "../kit/social-runner";
import { friendPresenceText, handleText, joinDots, socialProblemText } from "../kit/texts";
import { useJoin, ViewErrorNotice } from "../party/join";
import { RivalsSection } from "../rivals/RivalsSection";
import { useSocialPage } from "../social-context";
import { AddFriendDialog } from "./AddFriendDialog";
import { MessageCircle } from "lucide-preact";

function joinLabel(friend: Friend): string | null {
  const presence = friend.presence;
  if (presence?.state !== "playing" || !presence.gameId) return null;
  return `Join ${friend.player.displayName} in ${presence.gameTitle || "their game"}`;
}

export function FriendsPage() {
  const { social, openPlayer, openConversation } = useSocialPage();
  const runner = useSocialRunner();
  const join = useJoin(runner, social.party);
  const [adding, setAdding] = useState(false);
  const busy = runner.pending !== null;
  const answer = (playerId: string, answer: "accept" | "decline" | "cancel") =>
    void runner.act(`${answer}:${playerId}`, { kind: "answer_friend_request", playerId, answer });

  const refreshProblem = social.problem
    ? `Friends couldn’t refresh. ${social.problem === "rate_limited" ? "Orlume will try again shortly." : socialProblemText(social.problem)}`
    : null;

  return (
    <div class="social-page friends-page">
      <PageHead title="Friends" lead="See who’s around and what they’re playing.">
        <button type="button" class="button button-primary" onClick={() => setAdding(true)}>
          Add friend
        </button>
      </PageHead>
      <ViewErrorNotice runner={runner} join={join} />
      {refreshProblem ? (
        <div class="notice">
          <p>{refreshProblem}</p>
        </div>
      ) : null}
      {social.incomingRequests.length > 0 ? (
        <PeopleSection label="Friend requests">
          {social.incomingRequests.map((request) => (
            <PersonRow
              key={request.player.id}
              player={request.player}
              detail={handleText(request.player) ?? "Wants to be friends"}
              onOpen={() => openPlayer(request.player)}
              openLabel={`Player options for ${request.player.displayName}`}
            >
              <button
                type="button"
                class="button button-primary"
                aria-label={`Accept friend request from ${request.player.displayName}`}
                disabled={busy}
                onClick={() => answer(request.player.id, "accept")}
              >
                Accept
              </button>
              <button
                type="button"
                class="button"
                aria-label={`Decline friend request from ${request.player.displayName}`}
                disabled={busy}
                onClick={() => answer(request.player.id, "decline")}
              >
                Decline
              </button>
            </PersonRow>
          ))}
        </PeopleSection>
      ) : null}
      <section class="social-section" aria-label="Friends">
        <h2>{`Friends · ${social.friends.length}`}</h2>
        {social.friends.length === 0 ? (
          <EmptyState title="No friends yet" text="Share your friend code or look someone up by their username.">
            <button type="button" class="button" onClick={() => setAdding(true)}>
              Add friend
            </button>
          </EmptyState>
        ) : (
          <ul class="social-person-list">
            {social.friends.map((friend) => {
              const label = joinLabel(friend);
              const name = friend.player.displayName;
              return (
                <PersonRow
                  key={friend.player.id}
                  player={friend.player}
                  presence={friend.presence}
                  detail={joinDots(friendPresenceText(friend), handleText(friend.player))}
                  detailClass={friend.presence?.state === "playing" ? "playing" : undefined}
                  onOpen={() => openPlayer(friend.player)}
                  openLabel={`Player options for ${name}`}
                >
                  {label ? (
                    <button
                      type="button"
                      class="button"
                      aria-label={label}
                      disabled={join.running}
                      onClick={() => void join.joinFriend(friend)}
                    >
                      Join
                    </button>
                  ) : null}
                  <button
                    type="button"
                    class="icon-button"
                    aria-label={`Message ${name}`}
                    onClick={() => openConversation(friend.player.id)}
                  >
                    <MessageCircle size={18} aria-hidden="true" />
                  </button>
                </PersonRow>
              );
            })}
          </ul>
        )}
      </section>
      {social.outgoingRequests.length > 0 ? (
        <PeopleSection label="Sent requests">
          {social.outgoingRequests.map((request) => (
            <PersonRow
              key={request.player.id}
              player={request.player}
              detail="Request sent"
              onOpen={() => openPlayer(request.player)}
              openLabel={`Player options for ${request.player.displayName}`}
            >
              <button
                type="button"
                class="button"
                aria-label={`Cancel friend request to ${request.player.displayName}`}
                disabled={busy}
                onClick={() => answer(request.player.id, "cancel")}
              >
                Cancel
              </button>
            </PersonRow>
          ))}
        </PeopleSection>
      ) : null}
      {join.confirmation}
      <RivalsSection />
      {adding ? <AddFriendDialog onClose={() => setAdding(false)} /> : null}
    </div>
  );
}
