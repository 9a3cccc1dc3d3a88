// The invite dialog: choose friends to invite into the party, for a game when one is given.
// Exported for the game page's invite slot.

import { useState } from "preact/hooks";
import type { Friend, SocialSnapshot } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { Avatar } from "../kit/Avatar";
import { AlertLine } from "../kit/parts";
import { ModalDialog } from "../../../kit/ModalDialog";
import { useSocialRunner } from "../kit/social-runner";
import { friendPresenceText, socialProblemText } from "../kit/texts";
import { usePageStores } from "../../../overlays/page-stores";
import { NotificationsNudge } from "./NotificationsNudge";
import type { InviteRequest } from "./play-together";

const PRESENCE_ORDER = { playing: 0, online: 1, offline: 2 } as const;

/** Friends not in the party and not invited yet: playing first, then online, then the rest. */
export function inviteCandidates(social: SocialSnapshot): Friend[] {
  const members = new Set(social.party?.members.map((member) => member.player.id) ?? []);
  const invited = new Set(social.outgoingInvitations.map((invitation) => invitation.player.id));
  const rank = (friend: Friend) => PRESENCE_ORDER[friend.presence?.state ?? "offline"] ?? 2;
  return social.friends
    .filter((friend) => !members.has(friend.player.id) && !invited.has(friend.player.id))
    .map((friend, index) => ({ friend, index }))
    .sort((a, b) => rank(a.friend) - rank(b.friend) || a.index - b.index)
    .map(({ friend }) => friend);
}

export const SOLO_PLACES = 7;

export function InviteDialog({
  social,
  me,
  request,
  onClose,
}: {
  social: SocialSnapshot;
  me: string;
  request: InviteRequest;
  onClose: () => void;
}) {
  const { navigate } = useShell();
  const runner = useSocialRunner();
  const { notices } = usePageStores();
  const [selected, setSelected] = useState<string[]>(() => [...(request.friends ?? [])]);
  const [errors, setErrors] = useState<string[]>([]);
  const party = social.party ?? null;
  const locked = party?.locked ?? false;
  const candidates = inviteCandidates(social);
  const places = party ? party.memberLimit - party.members.length : SOLO_PLACES;
  const chosen = selected.filter((id) => candidates.some((friend) => friend.player.id === id));
  const running = runner.pending !== null;
  const nameOf = (id: string) =>
    social.friends.find((friend) => friend.player.id === id)?.player.displayName ?? "A friend";

  const toggle = (id: string) =>
    setSelected((now) => (now.includes(id) ? now.filter((entry) => entry !== id) : [...now, id]));

  const invite = async () => {
    setErrors([]);
    runner.setError(null);
    const gameId = request.gameId;
    if (gameId && (party === null || party.leaderId === me) && party?.activity?.gameId !== gameId) {
      await runner.attempt("activity", { kind: "set_party_activity", partyId: null, version: null, gameId });
    }
    const result = await runner.attempt("invite", { kind: "invite_to_party", playerIds: chosen });
    if (!result.ok) return setErrors([socialProblemText(result.problem)]);
    const failures = result.reply.kind === "invited" ? result.reply.failures : [];
    const failed = new Set(failures.map((failure) => failure.playerId));
    const names = chosen.filter((id) => !failed.has(id)).map(nameOf);
    notices.showInvited(names);
    if (failures.length === 0) return onClose();
    setSelected([...failed]);
    setErrors(failures.map((failure) => `${nameOf(failure.playerId)}: ${socialProblemText(failure.problem)}`));
  };

  const primary = running
    ? "Inviting…"
    : chosen.length === 0
      ? "Invite"
      : chosen.length === 1
        ? "Invite 1 friend"
        : `Invite ${chosen.length} friends`;
  return (
    <ModalDialog title="Invite friends" busy={running} onClose={onClose} extraClass="invite-dialog">
      {request.gameTitle ? <p>{`Friends you invite can join you in ${request.gameTitle}.`}</p> : null}
      {locked ? <p>The party is matchmaking right now. Try again when it’s done.</p> : null}
      {candidates.length === 0 ? (
        <div class="social-empty">
          <p>
            {social.friends.length > 0
              ? "All your friends are playing with you or already invited."
              : "Add friends to invite them to play."}
          </p>
          <button
            type="button"
            class="button"
            onClick={() => {
              onClose();
              navigate("friends");
            }}
          >
            Add friend
          </button>
        </div>
      ) : (
        <ul class="social-person-list invite-candidates">
          {candidates.map((friend) => {
            const id = friend.player.id;
            const checked = chosen.includes(id);
            return (
              <li key={id} class="social-person-row">
                <label class="social-person-open">
                  <input
                    type="checkbox"
                    checked={checked}
                    disabled={locked || (!checked && chosen.length >= places)}
                    onChange={() => toggle(id)}
                  />
                  <Avatar player={friend.player} presence={friend.presence} />
                  <span class="social-person-text">
                    <span class="social-person-name">{friend.player.displayName}</span>
                    <span class="social-person-detail">{friendPresenceText(friend)}</span>
                  </span>
                </label>
              </li>
            );
          })}
        </ul>
      )}
      <NotificationsNudge />
      {errors.map((error) => (
        <AlertLine key={error} text={error} />
      ))}
      <div class="dialog-actions">
        <button type="button" class="button" disabled={running} onClick={onClose}>
          Cancel
        </button>
        <button
          type="button"
          class="button button-primary"
          disabled={chosen.length === 0 || running || locked}
          onClick={() => void invite()}
        >
          {primary}
        </button>
      </div>
    </ModalDialog>
  );
}
