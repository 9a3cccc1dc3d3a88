// The rivals section of the friends page: incoming and outgoing rival requests, then the rivals.

import { useState } from "preact/hooks";
import type { Rival } from "../../../native/social-records";
import { ConfirmStep, EmptyState, PersonRow } from "../kit/parts";
import { handleText, joinDots } from "../kit/texts";
import { useSocialPage } from "../social-context";

const withGame = (text: string, rival: Rival) => (rival.game?.title ? `${text} in ${rival.game.title}` : text);

export function RivalsSection() {
  const { rivals, openPlayer, compare } = useSocialPage();
  const [ending, setEnding] = useState<Rival | null>(null);
  const total = rivals.rivals.length + rivals.incoming.length + rivals.outgoing.length;
  const flying = (rival: Rival) => rivals.inFlight.includes(rival.player.id);

  const row = (rival: Rival, status: string, actions: preact.JSX.Element) => {
    const name = rival.player.displayName;
    return (
      <PersonRow
        key={`${status}:${rival.player.id}`}
        player={rival.player}
        detail={joinDots(withGame(status, rival), handleText(rival.player))}
        onOpen={() => openPlayer(rival.player)}
        openLabel={`Player options for ${name}`}
      >
        {actions}
      </PersonRow>
    );
  };

  return (
    <section class="social-section" aria-label="Rivals">
      <h2>{total > 0 ? `Rivals · ${total}` : "Rivals"}</h2>
      {rivals.phase === "loading" ? (
        <p class="social-quiet">Loading your rivals…</p>
      ) : rivals.phase === "error" ? (
        <div class="notice">
          <p>Rivals couldn’t be reached. Your friends still work.</p>
          <button type="button" class="button" onClick={rivals.load}>
            Try again
          </button>
        </div>
      ) : total === 0 ? (
        <EmptyState
          title="No rivals yet"
          text="Open any player and send a rival request. When they accept, you can compare your playtime and rankings in the games you both play."
        />
      ) : (
        <ul class="social-person-list">
          {rivals.incoming.map((rival) =>
            row(
              rival,
              "Wants to be rivals",
              <>
                <button
                  type="button"
                  class="button button-primary"
                  aria-label={`Accept rival request from ${rival.player.displayName}`}
                  disabled={flying(rival)}
                  onClick={() => void rivals.answer(rival.player.id, "accept")}
                >
                  Accept
                </button>
                <button
                  type="button"
                  class="button"
                  aria-label={`Decline rival request from ${rival.player.displayName}`}
                  disabled={flying(rival)}
                  onClick={() => void rivals.answer(rival.player.id, "decline")}
                >
                  Decline
                </button>
              </>,
            ),
          )}
          {rivals.outgoing.map((rival) =>
            row(
              rival,
              "Rival request sent",
              <button
                type="button"
                class="button"
                aria-label={`Cancel rival request to ${rival.player.displayName}`}
                disabled={flying(rival)}
                onClick={() => void rivals.answer(rival.player.id, "cancel")}
              >
                Cancel
              </button>,
            ),
          )}
          {rivals.rivals.map((rival) =>
            row(
              rival,
              "Rivals",
              <>
                <button
                  type="button"
                  class="button"
                  aria-label={`Compare with ${rival.player.displayName}`}
                  disabled={flying(rival)}
                  onClick={() => compare(rival.player)}
                >
                  Compare
                </button>
                <button
                  type="button"
                  class="button button-quiet"
                  aria-label={`End rivalry with ${rival.player.displayName}`}
                  disabled={flying(rival)}
                  onClick={() => setEnding(rival)}
                >
                  End
                </button>
              </>,
            ),
          )}
        </ul>
      )}
      {rivals.message ? (
        <p class="social-quiet" role="status">
          {rivals.message}
        </p>
      ) : null}
      {ending ? (
        <ConfirmStep
          title={`End your rivalry with ${ending.player.displayName}?`}
          text="You’ll stop comparing games with each other. You can send a new rival request later."
          confirmLabel="End rivalry"
          busy={flying(ending)}
          onCancel={() => setEnding(null)}
          onConfirm={() => {
            const target = ending;
            void rivals.end(target.player.id).finally(() => setEnding(null));
          }}
        />
      ) : null}
    </section>
  );
}
