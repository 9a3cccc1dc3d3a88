// The player panel: one player's sheet of actions (message, invite, join, friend and rival requests,
// remove, block, unblock, compare, report), worked out from the pushed state and the rivals lists.

import { useState } from "preact/hooks";
import type { SocialPlayer } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { Avatar } from "../kit/Avatar";
import { AlertLine, ConfirmStep } from "../kit/parts";
import { ModalDialog } from "../../../kit/ModalDialog";
import { useSocialRunner } from "../kit/social-runner";
import { handleText, presenceText } from "../kit/texts";
import { useJoin } from "../party/join";
import { usePlayTogether } from "../party/play-together";
import { useSocialPage } from "../social-context";
import { ReportDialog } from "./ReportDialog";

type Confirm = "remove" | "end" | "block";

const CONFIRMS: Record<Confirm, { title: (name: string) => string; text: string; label: string }> = {
  remove: {
    title: (name) => `Remove ${name}?`,
    text: "You’ll stop seeing each other in Friends, and messages between you close. You can send a new friend request later.",
    label: "Remove friend",
  },
  end: {
    title: (name) => `End your rivalry with ${name}?`,
    text: "You’ll stop comparing games with each other. You can send a new rival request later.",
    label: "End rivalry",
  },
  block: {
    title: (name) => `Block ${name}?`,
    text: "Blocking removes any friendship, rivalry or request between you, and they can’t message you, invite you or find you. They aren’t told.",
    label: "Block",
  },
};

export function PlayerPanel({ player, onClose }: { player: SocialPlayer; onClose: () => void }) {
  const { social, me, rivals, openConversation, compare } = useSocialPage();
  const { client } = useShell();
  const together = usePlayTogether();
  const runner = useSocialRunner();
  const join = useJoin(runner, social.party, () => onClose());
  const [confirm, setConfirm] = useState<Confirm | null>(null);
  const [reporting, setReporting] = useState(false);

  const id = player.id;
  const self = id === me;
  const friend = social.friends.find((entry) => entry.player.id === id) ?? null;
  const incoming = social.incomingRequests.some((entry) => entry.player.id === id);
  const outgoing = social.outgoingRequests.some((entry) => entry.player.id === id);
  const blocked = social.blocked.some((entry) => entry.player.id === id);
  const party = social.party ?? null;
  const member = party?.members.some((entry) => entry.player.id === id) ?? false;
  const invited = social.outgoingInvitations.some((entry) => entry.player.id === id);
  const presence = friend?.presence ?? null;
  const gameTitle = presence?.state === "playing" && presence.gameId && presence.gameTitle ? presence.gameTitle : null;
  const relation = !blocked && !self ? rivals.relation(id) : null;
  const rivalFlying = rivals.inFlight.includes(id);
  const busy = runner.pending !== null || join.running;
  const name = player.displayName;

  if (join.confirmation) return join.confirmation;
  if (reporting)
    return <ReportDialog subject={{ kind: "user", id, label: name }} onClose={() => setReporting(false)} />;

  const status = blocked
    ? "You blocked this player."
    : friend
      ? (presenceText(presence) ?? "You’re friends")
      : incoming
        ? "Wants to be friends"
        : outgoing
          ? "Request sent"
          : relation === "incoming"
            ? "Wants to be rivals"
            : relation === "outgoing"
              ? "Rival request sent"
              : null;

  if (confirm) {
    const copy = CONFIRMS[confirm];
    const go = async () => {
      if (confirm === "end") {
        await rivals.end(id);
        return;
      }
      const reply = await runner.act(
        confirm,
        confirm === "remove" ? { kind: "remove_friend", playerId: id } : { kind: "block", playerId: id },
      );
      if (reply === null) return;
      if (confirm === "block") rivals.load();
      onClose();
    };
    return (
      <ConfirmStep
        title={copy.title(name)}
        text={copy.text}
        confirmLabel={copy.label}
        busy={busy}
        confirmDisabled={confirm === "end" && rivalFlying}
        onCancel={() => setConfirm(null)}
        onConfirm={() => void go()}
      >
        <AlertLine text={runner.error ?? (confirm === "end" ? rivals.message : null)} />
      </ConfirmStep>
    );
  }

  const canInvite =
    friend !== null &&
    !member &&
    !invited &&
    (party === null || (!party.locked && party.members.length < party.memberLimit));
  const addFriend = async () => {
    const reply = await runner.act("add", { kind: "request_friend", playerId: id });
    if (reply) client.analytics("friend_request_sent", { method: "other" });
  };

  return (
    <ModalDialog title={name} busy={busy} onClose={onClose} extraClass="player-panel">
      <div class="social-player-panel-head">
        <Avatar player={player} presence={presence} large />
        <div>
          {handleText(player) ? <p class="social-person-detail">{handleText(player)}</p> : null}
          {status ? <p class="social-player-status">{status}</p> : null}
          <p class="social-chips">
            {friend ? <span class="social-chip good">Friend</span> : null}
            {relation === "rivals" ? <span class="social-chip">Rival</span> : null}
          </p>
        </div>
      </div>
      <AlertLine text={runner.error ?? join.error ?? rivals.message} />
      <div class="social-player-actions">
        {blocked ? (
          <button
            type="button"
            class="button"
            disabled={busy}
            onClick={() => void runner.act("unblock", { kind: "unblock", playerId: id })}
          >
            Unblock
          </button>
        ) : null}
        {friend && !blocked ? (
          <>
            {gameTitle ? (
              <button
                type="button"
                class="button button-primary"
                aria-label={`Join ${name} in ${gameTitle}`}
                disabled={busy}
                onClick={() => void join.joinFriend(friend)}
              >
                Join
              </button>
            ) : null}
            <button
              type="button"
              class={gameTitle ? "button" : "button button-primary"}
              onClick={() => {
                openConversation(id);
                onClose();
              }}
            >
              Message
            </button>
            {canInvite ? (
              <button
                type="button"
                class="button"
                disabled={busy}
                onClick={() => {
                  together.invite({
                    gameId: party?.activity?.gameId ?? null,
                    gameTitle: party?.activity?.gameTitle ?? null,
                    friends: [id],
                  });
                  onClose();
                }}
              >
                Invite to play
              </button>
            ) : null}
            {member ? (
              <p class="social-player-note">Playing with you.</p>
            ) : invited ? (
              <p class="social-player-note">Invite sent.</p>
            ) : null}
            <button type="button" class="button" disabled={busy} onClick={() => setConfirm("remove")}>
              Remove friend
            </button>
          </>
        ) : null}
        {!friend && !blocked && incoming ? (
          <>
            <button
              type="button"
              class="button button-primary"
              disabled={busy}
              onClick={() =>
                void runner.act("accept", { kind: "answer_friend_request", playerId: id, answer: "accept" })
              }
            >
              Accept friend request
            </button>
            <button
              type="button"
              class="button"
              disabled={busy}
              onClick={async () => {
                if (await runner.act("decline", { kind: "answer_friend_request", playerId: id, answer: "decline" }))
                  onClose();
              }}
            >
              Decline
            </button>
          </>
        ) : null}
        {!friend && !blocked && !incoming && outgoing ? (
          <button
            type="button"
            class="button"
            disabled={busy}
            onClick={() => void runner.act("cancel", { kind: "answer_friend_request", playerId: id, answer: "cancel" })}
          >
            Cancel request
          </button>
        ) : null}
        {!friend && !blocked && !incoming && !outgoing && !self ? (
          <button type="button" class="button button-primary" disabled={busy} onClick={() => void addFriend()}>
            Add friend
          </button>
        ) : null}
        {relation === "none" ? (
          <button type="button" class="button" disabled={rivalFlying} onClick={() => void rivals.request(id)}>
            Send rival request
          </button>
        ) : null}
        {relation === "outgoing" ? (
          <button type="button" class="button" disabled={rivalFlying} onClick={() => void rivals.answer(id, "cancel")}>
            Cancel rival request
          </button>
        ) : null}
        {relation === "incoming" ? (
          <>
            <button
              type="button"
              class="button"
              disabled={rivalFlying}
              onClick={() => void rivals.answer(id, "accept")}
            >
              Accept rival request
            </button>
            <button
              type="button"
              class="button"
              disabled={rivalFlying}
              onClick={() => void rivals.answer(id, "decline")}
            >
              Decline rival request
            </button>
          </>
        ) : null}
        {relation === "rivals" ? (
          <>
            <button
              type="button"
              class="button"
              onClick={() => {
                onClose();
                compare(player);
              }}
            >
              Compare with {name}
            </button>
            <button type="button" class="button" disabled={rivalFlying} onClick={() => setConfirm("end")}>
              End rivalry
            </button>
          </>
        ) : null}
        {!self ? (
          <button type="button" class="button button-quiet" onClick={() => setReporting(true)}>
            Report player
          </button>
        ) : null}
        {!self && !blocked ? (
          <button type="button" class="button button-quiet" disabled={busy} onClick={() => setConfirm("block")}>
            Block
          </button>
        ) : null}
      </div>
    </ModalDialog>
  );
}
