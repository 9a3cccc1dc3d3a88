// The downloads page's update activity: the notice that automatic updates are paused (with "Resume")
// and the games waiting for an update, each with "Update now".

import type { LibraryServices } from "../../kit/library-services";

export function UpdateActivity({ services }: { services: LibraryServices }) {
  const { snapshot, connected, busy } = services;
  const preferences = snapshot.library?.preferences;
  const waiting = snapshot.games.filter((game) => game.updateRequired);
  const disabled = busy || !connected;
  return (
    <>
      {preferences?.pauseUpdates ? (
        <div class="notice">
          <p>Automatic updates are paused. Games update when you press Play.</p>
          <button
            type="button"
            class="button"
            disabled={disabled}
            onClick={() =>
              void services.manage("resume-updates", {
                kind: "preferences",
                preferences: { ...preferences, pauseUpdates: false },
              })
            }
          >
            Resume
          </button>
        </div>
      ) : null}
      {waiting.length > 0 ? (
        <section class="library-section" aria-labelledby="updates-waiting-heading">
          <h2 id="updates-waiting-heading">Updates waiting</h2>
          <ul class="library-updates-waiting">
            {waiting.map((game) => (
              <li key={game.id}>
                <span class="library-item-title">{game.title}</span>
                <span class="library-note">
                  {game.updateMode === "on_play" ? "Updates when you play" : "Automatic updates are paused"}
                </span>
                <button
                  type="button"
                  class="button"
                  aria-label={`Update ${game.title} now`}
                  disabled={disabled}
                  onClick={() => void services.gameAction(game, "update")}
                >
                  Update now
                </button>
              </li>
            ))}
          </ul>
        </section>
      ) : null}
    </>
  );
}
