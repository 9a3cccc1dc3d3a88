// The library's private tests: the invitation a "private_test" link opened (join, then install its
// build for this computer) and one card per private version in the library, with its own controls.
// Private versions never show among the library games or the downloads. Each card runs its actions one
// at a time on its own action runner, which shows their failures in the card's words.

import type { LibraryAction } from "../../native/library-records";
import type { PrivateVersionEntry } from "../../session/library-lists";
import { useLocalRunner } from "../../state/action-runner";
import { useStore } from "../../state/store";
import { LIBRARY_STATE } from "./library-page-state";
import type { LibraryServices } from "../../kit/library-services";
import { percentOf } from "../../kit/format";

const JOIN_TEXTS: Readonly<Record<string, string>> = {
  sign_in_required: "Sign in to join this private test.",
  restricted: "This account cannot join this private test.",
  invalid_request: "This invitation has closed. Open the link again to continue.",
  invalid_response: "Orlume could not verify this private version. Please try again.",
  rate_limited: "Please wait a moment before trying again.",
  unavailable: "This private test is unavailable. The link may have expired or been revoked.",
};
const JOIN_FALLBACK = "Orlume could not open this private test. Please try again.";
const INSTALL_FALLBACK = "The private version could not install. Please try again.";
const ACTION_FALLBACK = "This private version could not finish the action. Please try again.";
const DOWNLOADING = new Set(["queued", "downloading", "verifying"]);

function messageOf(error: unknown, fallback: string): string {
  return error instanceof Error && error.message ? error.message : fallback;
}

function InvitationCard({
  services,
  requestId,
  card,
  onClose,
}: {
  services: LibraryServices;
  requestId: number;
  /** The card's request, account revision and player: a change of any starts it afresh. */
  card: string;
  onClose(): void;
}) {
  const { client, player, snapshot, shell } = services;
  // The join outlives the library view: leaving the library and coming back keeps it.
  const { joinedInvitation, privateTestRequest } = LIBRARY_STATE.use();
  const kept = useStore(joinedInvitation);
  const joined = kept?.card === card ? kept.joined : null;
  const runner = useLocalRunner(
    {
      failureText: (failure, key) =>
        key === "join" ? (JOIN_TEXTS[String(failure)] ?? JOIN_FALLBACK) : messageOf(failure, INSTALL_FALLBACK),
    },
    { oneAtATime: true },
  );
  const busy = runner.busyId !== null;
  const platform = client.capabilities.platform;
  const target = joined?.version.targets.find((entry) => entry.platform === platform) ?? null;
  const row = joined
    ? snapshot.privateVersions.find(
        (entry) => entry.gameId === joined.version.gameId && entry.releaseId === joined.version.releaseId,
      )
    : undefined;

  const join = (playerId: string) =>
    void runner.run("join", async () => {
      const reply = await client.privateJoin(requestId, playerId);
      // Kept for this card even when the library is left meanwhile; a closed card ignores it, and a
      // rebuilt one (another account or player) never shows it.
      if (reply.playerId === playerId && privateTestRequest.get() === requestId) {
        joinedInvitation.set({ card, joined: reply });
      }
    });
  const install = (playerId: string) => void runner.run("install", () => client.privateInstall(requestId, playerId));

  function action() {
    if (player === null) {
      return (
        <button type="button" class="button button-primary" onClick={() => shell.navigate("account")}>
          Sign in
        </button>
      );
    }
    if (!joined) {
      return (
        <button type="button" class="button button-primary" disabled={busy} onClick={() => join(player)}>
          {busy ? "Joining…" : "Join private test"}
        </button>
      );
    }
    if (!target) return <p class="private-test-note">This version is not available for this computer.</p>;
    if (row)
      return <p class="private-test-note">{row.installed ? "Ready to play below." : "Download started below."}</p>;
    return (
      <button type="button" class="button button-primary" disabled={busy} onClick={() => install(player)}>
        {busy ? "Starting download…" : "Install private version"}
      </button>
    );
  }

  const close = () => {
    void client.privateClose(requestId).catch(() => undefined);
    onClose();
  };
  return (
    <article class="library-private-test-card private-test-invitation" aria-label="Private test invitation">
      <h3>{joined?.version.gameName ?? "Private test invitation"}</h3>
      <p>
        {joined
          ? `Version ${target?.version ?? "for another device"}`
          : "Join the creator’s private version. Your public game stays installed."}
      </p>
      {runner.error ? (
        <p class="notice notice-error" role="alert">
          {runner.error}
        </p>
      ) : null}
      <div class="library-private-test-actions">
        <button type="button" class="button button-quiet" onClick={close}>
          Close invitation
        </button>
        {action()}
      </div>
    </article>
  );
}

function VersionCard({ services, entry }: { services: LibraryServices; entry: PrivateVersionEntry }) {
  const { client, player } = services;
  const runner = useLocalRunner(
    { failureText: (failure) => messageOf(failure, ACTION_FALLBACK) },
    { oneAtATime: true },
  );
  const busy = runner.busyId !== null;
  const running = entry.launch === "running";
  const starting = entry.launch === "starting" || entry.launch === "updating";
  const downloading = DOWNLOADING.has(entry.state);

  function act(action: LibraryAction) {
    if (player === null) return;
    void runner.run(action, () => client.privateAction(player, entry.gameId, entry.releaseId, action));
  }
  const button = (label: string, action: LibraryAction, primary = false, disabled = busy) => (
    <button
      type="button"
      class={primary ? "button button-primary" : "button"}
      disabled={disabled}
      onClick={() => act(action)}
    >
      {label}
    </button>
  );
  const playDisabled = busy || starting || player === null || (!client.capabilities.play && !running);
  const alert = runner.error ?? entry.error ?? null;
  return (
    <article class="library-private-test-card" aria-label={`${entry.title} private version`}>
      <h3>{entry.title}</h3>
      <p>{entry.version}</p>
      {downloading ? <p class="private-test-progress">Downloading {percentOf(entry.received, entry.total)}%</p> : null}
      {alert ? (
        <p class="notice notice-error" role="alert">
          {alert}
        </p>
      ) : null}
      <div class="library-private-test-actions">
        {entry.installed
          ? button(
              running ? "Stop" : starting ? "Starting…" : "Play private version",
              running ? "stop" : "play",
              true,
              playDisabled,
            )
          : null}
        {entry.state === "paused" ? button("Resume download", "resume") : null}
        {entry.state === "failed" ? button("Retry download", "retry") : null}
        {downloading ? button("Pause download", "pause") : null}
        {downloading ? button("Cancel download", "cancel") : null}
        {!running && !starting && !downloading ? button("Remove private version", "uninstall") : null}
      </div>
    </article>
  );
}

/** The section at the top of the library; nothing when there is no invitation and no private version. */
export function PrivateTests({ services }: { services: LibraryServices }) {
  const { snapshot } = services;
  const { privateTestRequest, joinedInvitation } = LIBRARY_STATE.use();
  const invitation = useStore(privateTestRequest);
  const rows = snapshot.privateVersions;
  if (invitation === null && rows.length === 0) return null;
  // A new request, account or player starts the card afresh.
  const card = `${invitation}:${snapshot.account.revision}:${services.player ?? ""}`;
  // Closing forgets the request for the whole page, not only for this view.
  const close = () => {
    privateTestRequest.set(null);
    joinedInvitation.set(null);
  };
  return (
    <section class="library-private-tests" aria-label="Private tests">
      <h2 class="section-title">Private tests</h2>
      {invitation !== null ? (
        <InvitationCard key={card} services={services} requestId={invitation} card={card} onClose={close} />
      ) : null}
      {rows.map((entry) => (
        <VersionCard key={`${entry.gameId}:${entry.releaseId}`} services={services} entry={entry} />
      ))}
    </section>
  );
}
