// The party page: invitations, the party with its members and leader actions, the play-together
// panel and the party chat.

import { Crown } from "lucide-preact";
import { useEffect, useState } from "preact/hooks";
import type { PartyMember, PartyPresentation } from "../../../native/social-records";
import { attemptSocial, useSendSocial, useSocialRunner } from "../kit/social-runner";
import { ConfirmStep, EmptyState, PageHead, PeopleSection, PersonRow } from "../kit/parts";
import { friendPresenceText, handleText, inviteText, joinDots } from "../kit/texts";
import { useSocialPage } from "../social-context";
import { useJoin, ViewErrorNotice } from "./join";
import { PartyChat } from "./PartyChat";
import { usePlayTogether } from "./play-together";
import { PlayTogetherPanel } from "./PlayTogetherPanel";

export const PARTY_POLL_MS = 15_000;

type Confirm =
  | { kind: "leave" }
  | { kind: "disband" }
  | { kind: "kick"; member: PartyMember }
  | { kind: "leader"; member: PartyMember };

export function PartyPage({
  presentation,
  onPresented,
}: {
  presentation: PartyPresentation | null;
  onPresented: (requestId: string) => void;
}) {
  const { social, me, openPlayer } = useSocialPage();
  const send = useSendSocial();
  const runner = useSocialRunner();
  const together = usePlayTogether();
  const party = social.party ?? null;
  const join = useJoin(runner, party, (game) => {
    if (!game) together.openParty();
  });
  const [confirm, setConfirm] = useState<Confirm | null>(null);
  const busy = runner.pending !== null;
  const open = party !== null && !party.locked && party.members.length < party.memberLimit;

  // The daemon's party prompts for this page.
  useEffect(() => {
    if (!presentation || (presentation.sheet !== "invite_friends" && presentation.sheet !== "room")) return;
    if (presentation.sheet === "invite_friends" && (party === null || open))
      together.invite({ gameId: presentation.gameId });
    onPresented(presentation.requestId);
    void attemptSocial(send, { kind: "party_presented", requestId: presentation.requestId, presented: true });
  }, [presentation?.requestId]);

  useEffect(() => {
    if (!party?.activity) return;
    const timer = setInterval(() => void attemptSocial(send, { kind: "current_party" }), PARTY_POLL_MS);
    return () => clearInterval(timer);
  }, [party?.activity?.gameId, send]);

  const friendOf = (id: string) => social.friends.find((friend) => friend.player.id === id);
  const leader = party?.leaderId === me;

  const confirmStep = () => {
    if (!confirm || !party) return null;
    const ref = { partyId: party.id, version: party.version };
    const copy =
      confirm.kind === "leave"
        ? {
            title: "Leave the party?",
            text: leader
              ? "Leadership passes to the member who joined next."
              : "You can rejoin if someone invites you again.",
            label: "Leave party",
            run: () => runner.act("leave", { kind: "leave_party", ...ref }),
          }
        : confirm.kind === "disband"
          ? {
              title: "Disband the party?",
              text: "Everyone leaves the party and its chat closes.",
              label: "Disband party",
              run: () => runner.act("disband", { kind: "disband_party", ...ref }),
            }
          : confirm.kind === "kick"
            ? {
                title: `Remove ${confirm.member.player.displayName} from the party?`,
                text: "They can rejoin if you invite them again.",
                label: "Remove from party",
                run: () =>
                  runner.act("kick", { kind: "kick_party_member", ...ref, memberId: confirm.member.player.id }),
              }
            : {
                title: `Make ${confirm.member.player.displayName} the leader?`,
                text: "They’ll pick games and manage the party. You stay in the party.",
                label: "Make leader",
                run: () =>
                  runner.act("leader", { kind: "transfer_party_leader", ...ref, memberId: confirm.member.player.id }),
              };
    return (
      <ConfirmStep
        title={copy.title}
        text={copy.text}
        confirmLabel={copy.label}
        busy={busy}
        onCancel={() => setConfirm(null)}
        onConfirm={() => void copy.run().finally(() => setConfirm(null))}
      />
    );
  };

  return (
    <div class="social-page party-page">
      <PageHead title="Party" lead="Party up with friends to chat and play together." />
      <ViewErrorNotice runner={runner} join={join} />
      {social.incomingInvitations.length > 0 ? (
        <PeopleSection label="Invites">
          {social.incomingInvitations.map((invitation) => {
            const name = invitation.player.displayName;
            return (
              <PersonRow
                key={invitation.id}
                player={invitation.player}
                detail={joinDots(
                  inviteText(invitation.player, invitation.game),
                  handleText(invitation.player),
                  `${invitation.memberCount} of ${invitation.memberLimit} players`,
                )}
              >
                <button
                  type="button"
                  class="button button-primary"
                  aria-label={`Join ${name}`}
                  disabled={busy || join.running}
                  onClick={() => void join.accept(invitation)}
                >
                  Join
                </button>
                <button
                  type="button"
                  class="button"
                  aria-label={`Decline ${name}’s party invite`}
                  disabled={busy}
                  onClick={() =>
                    void runner.act(`decline:${invitation.id}`, {
                      kind: "decline_party_invitation",
                      invitationId: invitation.id,
                      version: invitation.version,
                    })
                  }
                >
                  Decline
                </button>
              </PersonRow>
            );
          })}
        </PeopleSection>
      ) : null}
      {party === null ? (
        <EmptyState
          title="You’re not in a party"
          text="Start a party to chat and play together, or join a friend’s when they invite you."
        >
          <button type="button" class="button button-primary" onClick={() => together.invite({ gameId: null })}>
            Invite friends
          </button>
        </EmptyState>
      ) : (
        <>
          <section class="social-section" aria-label="Your party">
            <h2>
              Your party <span class="social-pill">{`${party.members.length} of ${party.memberLimit} players`}</span>
            </h2>
            {party.locked ? (
              <div class="notice">
                <p>Matchmaking is in progress. Players can’t join or leave until it ends.</p>
              </div>
            ) : null}
            <PlayTogetherPanel party={party} me={me} runner={runner} />
            <ul class="social-person-list">
              {party.members.map((member) => {
                const self = member.player.id === me;
                const name = member.player.displayName;
                return (
                  <PersonRow
                    key={member.player.id}
                    player={member.player}
                    name={self ? "You" : undefined}
                    presence={friendOf(member.player.id)?.presence}
                    detail={joinDots(handleText(member.player), friendPresenceText(friendOf(member.player.id)))}
                    onOpen={self ? undefined : () => openPlayer(member.player)}
                    openLabel={self ? "You" : `Player options for ${name}`}
                  >
                    {member.player.id === party.leaderId ? (
                      <span class="social-leader-mark" role="img" aria-label="Party leader">
                        <Crown size={16} aria-hidden="true" />
                      </span>
                    ) : null}
                    {member.inActivityGame ? <span class="social-pill">In game</span> : null}
                    {leader && !self ? (
                      <>
                        <button
                          type="button"
                          class="button button-quiet"
                          disabled={busy}
                          onClick={() => setConfirm({ kind: "leader", member })}
                        >
                          Make leader
                        </button>
                        <button
                          type="button"
                          class="button button-quiet"
                          disabled={busy || party.locked}
                          onClick={() => setConfirm({ kind: "kick", member })}
                        >
                          Remove
                        </button>
                      </>
                    ) : null}
                  </PersonRow>
                );
              })}
              {social.outgoingInvitations.map((invitation) => (
                <PersonRow key={invitation.id} player={invitation.player} detail="Invited">
                  <button
                    type="button"
                    class="button button-quiet"
                    aria-label={`Withdraw invite to ${invitation.player.displayName}`}
                    disabled={busy}
                    onClick={() =>
                      void runner.act(`withdraw:${invitation.id}`, {
                        kind: "withdraw_party_invitation",
                        invitationId: invitation.id,
                        version: invitation.version,
                      })
                    }
                  >
                    Withdraw
                  </button>
                </PersonRow>
              ))}
            </ul>
            <p class="social-row-actions">
              <button
                type="button"
                class="button button-primary"
                disabled={busy || !open}
                onClick={() =>
                  together.invite({
                    gameId: party.activity?.gameId ?? null,
                    gameTitle: party.activity?.gameTitle ?? null,
                  })
                }
              >
                Invite friends
              </button>
              <button
                type="button"
                class="button"
                disabled={party.locked}
                onClick={() => setConfirm({ kind: "leave" })}
              >
                Leave party
              </button>
              {leader ? (
                <button type="button" class="button button-quiet" onClick={() => setConfirm({ kind: "disband" })}>
                  Disband party
                </button>
              ) : null}
            </p>
          </section>
          <PartyChat party={party} />
        </>
      )}
      {join.confirmation ?? confirmStep()}
    </div>
  );
}
