// One party invitation opened from a link or the inbox, or its "unavailable" form.

import type { Invitation, Party } from "../../../native/social-records";
import { AlertLine } from "../kit/parts";
import { ModalDialog } from "../../../kit/ModalDialog";
import { useSocialRunner } from "../kit/social-runner";
import { handleText, inviteText } from "../kit/texts";
import { useJoin } from "./join";
import { usePlayTogether } from "./play-together";

export function PartyInviteDialog({
  invitation,
  party,
  onClose,
}: {
  invitation: Invitation | "unavailable";
  party: Party | null | undefined;
  onClose: () => void;
}) {
  const runner = useSocialRunner();
  const together = usePlayTogether();
  const join = useJoin(runner, party, (game) => {
    onClose();
    if (!game) together.openParty();
  });
  if (invitation === "unavailable") {
    return (
      <ModalDialog title="This invite isn’t available" onClose={onClose} extraClass="dialog-confirm">
        <p>It may have expired, been withdrawn, or already been answered.</p>
        <div class="dialog-actions">
          <button type="button" class="button button-primary" onClick={onClose}>
            OK
          </button>
        </div>
      </ModalDialog>
    );
  }
  if (join.confirmation) return join.confirmation;
  const busy = runner.pending !== null || join.running;
  const handle = handleText(invitation.player);
  return (
    <ModalDialog
      title={inviteText(invitation.player, invitation.game)}
      busy={busy}
      onClose={onClose}
      extraClass="dialog-confirm"
    >
      <p>{`${handle ? `${handle} · ` : ""}${invitation.memberCount} of ${invitation.memberLimit} players.`}</p>
      <AlertLine text={runner.error ?? join.error} />
      <div class="dialog-actions">
        <button
          type="button"
          class="button"
          disabled={busy}
          onClick={async () => {
            if (
              await runner.act("decline", {
                kind: "decline_party_invitation",
                invitationId: invitation.id,
                version: invitation.version,
              })
            )
              onClose();
          }}
        >
          Decline
        </button>
        <button
          type="button"
          class="button button-primary"
          disabled={busy}
          onClick={() => void join.accept(invitation)}
        >
          Join
        </button>
      </div>
    </ModalDialog>
  );
}
