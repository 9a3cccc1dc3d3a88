// Joining a party: accepting an invitation or joining a friend, with the confirmation to leave a
// shared party first. Made for one view with its runner and what it does after joining; a join runs
// one at a time on its own action runner, whose error is the join's.

import { useState } from "preact/hooks";
import type { Friend, Invitation, Party, SocialPlayer } from "../../../native/social-records";
import { useLocalRunner } from "../../../state/action-runner";
import type { SocialRunner } from "../kit/social-runner";
import { ConfirmStep, ErrorNotice } from "../kit/parts";
import { socialProblemText } from "../kit/texts";
import { usePlayTogether, type PlayableGame } from "./play-together";

type Pending = { kind: "invitation"; invitation: Invitation } | { kind: "friend"; friend: Friend };

export interface Join {
  readonly error: string | null;
  clearError(): void;
  readonly running: boolean;
  accept(invitation: Invitation, confirmed?: boolean): Promise<void>;
  joinFriend(friend: Friend, confirmed?: boolean): Promise<void>;
  /** The leave confirmation while open; it replaces the view's own dialog. */
  readonly confirmation: preact.JSX.Element | null;
}

const inShared = (party: Party | null | undefined) => (party?.members.length ?? 0) > 1;

function friendGame(friend: Friend): PlayableGame | null {
  const presence = friend.presence;
  return presence?.state === "playing" && presence.gameId ? { id: presence.gameId, title: presence.gameTitle } : null;
}

function activityGame(party: Party | null | undefined): PlayableGame | null {
  return party?.activity ? { id: party.activity.gameId, title: party.activity.gameTitle } : null;
}

export function useJoin(
  runner: SocialRunner,
  party: Party | null | undefined,
  onJoined: (game: PlayableGame | null) => void = () => undefined,
): Join {
  const together = usePlayTogether();
  const joining = useLocalRunner();
  const setError = joining.setError;
  const running = joining.isPending("join");
  const [pending, setPending] = useState<Pending | null>(null);

  const finish = (game: PlayableGame | null, install = true) => {
    onJoined(game);
    if (game) void together.play(game, install);
    else together.openParty();
  };

  const run = async (job: () => Promise<void>) => void (await joining.run("join", job));

  const accept = (invitation: Invitation, confirmed = false) =>
    run(async () => {
      if (inShared(party) && !confirmed) return setPending({ kind: "invitation", invitation });
      const leave = party ? { partyId: party.id, version: party.version } : null;
      const result = await runner.attempt(`join:${invitation.id}`, {
        kind: "accept_party_invitation",
        invitationId: invitation.id,
        version: invitation.version,
        leave,
      });
      setPending(null);
      if (!result.ok) return setError(socialProblemText(result.problem));
      let game: PlayableGame | null = invitation.game ?? null;
      if (!game) {
        const read = await runner.attempt("party", { kind: "party", partyId: invitation.partyId });
        game = read.ok && read.reply.kind === "party" ? activityGame(read.reply.party) : null;
      }
      onJoined(game);
      if (game) void together.play(game);
    });

  const joinFriend = (friend: Friend, confirmed = false) =>
    run(async () => {
      const theirs = friendGame(friend);
      if (party?.members.some((member) => member.player.id === friend.player.id)) {
        return finish(activityGame(party) ?? theirs);
      }
      if (inShared(party) && !confirmed) return setPending({ kind: "friend", friend });
      const result = await runner.attempt(`join-friend:${friend.player.id}`, {
        kind: "join_friend_party",
        playerId: friend.player.id,
        leave: party != null,
      });
      if (result.ok) {
        setPending(null);
        return finish((result.reply.kind === "party" ? activityGame(result.reply.party) : null) ?? theirs);
      }
      if ((result.problem === "not_found" || result.problem === "not_supported") && theirs) {
        setPending(null);
        return finish(theirs, false);
      }
      if (result.problem === "already_in_party" && !confirmed) return setPending({ kind: "friend", friend });
      setPending(null);
      setError(socialProblemText(result.problem));
    });

  const other: SocialPlayer | null = pending
    ? pending.kind === "invitation"
      ? pending.invitation.player
      : pending.friend.player
    : null;
  const confirmation =
    pending && other ? (
      <ConfirmStep
        title={`Leave your party and join ${other.displayName}?`}
        text="You can only be in one party at a time. Leadership of your current party passes to the next member."
        confirmLabel="Leave and join"
        busy={running}
        onCancel={() => setPending(null)}
        onConfirm={() =>
          void (pending.kind === "invitation" ? accept(pending.invitation, true) : joinFriend(pending.friend, true))
        }
      />
    ) : null;

  return { error: joining.error, clearError: () => setError(null), running, accept, joinFriend, confirmation };
}

/** A view's error notice: its runner's error, else its join error; dismissing clears both. */
export function ViewErrorNotice({ runner, join }: { runner: SocialRunner; join: Join }) {
  return (
    <ErrorNotice
      text={runner.error ?? join.error}
      onDismiss={() => {
        runner.setError(null);
        join.clearError();
      }}
    />
  );
}
