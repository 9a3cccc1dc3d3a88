// "Friends and privacy", placed on the account page: activity sharing and the blocked players.

import { useState } from "preact/hooks";
import type { SocialPlayer } from "../../../native/social-records";
import { usableSocial } from "../../../session/snapshot";
import { useShell } from "../../../shell/services";
import { AlertLine, ConfirmStep, PersonRow } from "../kit/parts";
import { useSocialRunner } from "../kit/social-runner";
import { handleText } from "../kit/texts";

export function FriendsPrivacy() {
  const { snapshot } = useShell();
  const social = usableSocial(snapshot);
  const runner = useSocialRunner();
  const [unblocking, setUnblocking] = useState<SocialPlayer | null>(null);
  if (!social || social.availability !== "available") return null;
  const busy = runner.pending !== null;
  const settings = social.presenceSettings;
  return (
    <section class="social-section friends-privacy" aria-labelledby="friends-privacy-heading">
      <h2 id="friends-privacy-heading">Friends and privacy</h2>
      {settings ? (
        <div class="social-setting-row">
          <div>
            <h3>Show friends what you’re playing</h3>
            <p>Friends see when you’re online and which game you’re playing. Turn this off to appear offline.</p>
          </div>
          <input
            type="checkbox"
            role="switch"
            class="switch"
            aria-label="Show friends what you’re playing"
            checked={settings.shareActivity}
            disabled={busy}
            onChange={() =>
              void runner.act("presence", {
                kind: "set_share_activity",
                shareActivity: !settings.shareActivity,
                expectedRevision: settings.revision,
              })
            }
          />
        </div>
      ) : null}
      <div class="social-setting-block">
        <h3>Blocked players</h3>
        <p>Blocked players can’t send you friend requests or messages. Unblocking doesn’t restore a friendship.</p>
        {social.blocked.length === 0 ? (
          <p class="social-quiet">No blocked players. Players you block appear here.</p>
        ) : (
          <ul class="social-person-list">
            {social.blocked.map((entry) => (
              <PersonRow key={entry.player.id} player={entry.player} detail={handleText(entry.player)}>
                <button
                  type="button"
                  class="button"
                  aria-label={`Unblock ${entry.player.displayName}`}
                  disabled={busy}
                  onClick={() => setUnblocking(entry.player)}
                >
                  Unblock
                </button>
              </PersonRow>
            ))}
          </ul>
        )}
      </div>
      <AlertLine text={runner.error} />
      {unblocking ? (
        <ConfirmStep
          title={`Unblock ${unblocking.displayName}?`}
          text="Unblocking doesn’t restore your friendship."
          confirmLabel="Unblock"
          busy={busy}
          onCancel={() => setUnblocking(null)}
          onConfirm={() => {
            const id = unblocking.id;
            void runner.act("unblock", { kind: "unblock", playerId: id }).finally(() => setUnblocking(null));
          }}
        />
      ) : null}
    </section>
  );
}
