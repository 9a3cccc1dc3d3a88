// The toast of a new party invitation: shown for the first invitation not seen before, counting down
// 10 s only while the window has focus and nothing is running or failed.

import { X } from "lucide-preact";
import { useEffect, useRef, useState } from "preact/hooks";
import type { Invitation, SocialSnapshot } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { Avatar } from "../kit/Avatar";
import { AlertLine } from "../kit/parts";
import { useSocialRunner } from "../kit/social-runner";
import { inviteText } from "../kit/texts";
import { useJoin } from "./join";
import { NotificationsNudge } from "./NotificationsNudge";
import { usePlayTogether } from "./play-together";

export const TOAST_MS = 10_000;
export const TOAST_STEP_MS = 500;
export const NUDGED_KEY = "orlume-desktop-invite-notifications-nudged-v1";

/** Whether the nudge shows inside this toast: once per computer; a storage failure counts as shown. */
function nudgeOnce(): boolean {
  try {
    const shown = localStorage.getItem(NUDGED_KEY) === "1";
    localStorage.setItem(NUDGED_KEY, "1");
    return !shown;
  } catch {
    return false;
  }
}

/** The newest unseen incoming invitation, per player: what was there when the player appeared never shows. */
function useNewInvitation(social: SocialSnapshot): [Invitation | null, () => void] {
  const seen = useRef<{ player: string | null; ids: Set<string> }>({ player: null, ids: new Set() });
  const [toast, setToast] = useState<Invitation | null>(null);
  useEffect(() => {
    const ids = social.incomingInvitations.map((invitation) => invitation.id);
    if (seen.current.player !== social.playerId) {
      seen.current = { player: social.playerId ?? null, ids: new Set(ids) };
      setToast(null);
      return;
    }
    const fresh = social.incomingInvitations.find((invitation) => !seen.current.ids.has(invitation.id));
    for (const id of ids) seen.current.ids.add(id);
    if (fresh) setToast(fresh);
    else setToast((now) => (now && ids.includes(now.id) ? now : null));
  }, [social]);
  return [toast, () => setToast(null)];
}

function Toast({
  invitation,
  party,
  onClose,
}: {
  invitation: Invitation;
  party: SocialSnapshot["party"];
  onClose: () => void;
}) {
  const { client } = useShell();
  const together = usePlayTogether();
  const runner = useSocialRunner();
  const join = useJoin(runner, party, (game) => {
    onClose();
    if (!game) together.openParty();
  });
  const [nudge] = useState(nudgeOnce);
  const [left, setLeft] = useState(TOAST_MS);
  const paused = join.error !== null || join.running;

  useEffect(() => setLeft(TOAST_MS), [paused]);
  useEffect(() => {
    if (paused) return;
    const timer = setInterval(() => {
      if (client.bridge.host.isFocused()) setLeft((now) => now - TOAST_STEP_MS);
    }, TOAST_STEP_MS);
    return () => clearInterval(timer);
  }, [paused]);
  useEffect(() => {
    if (left <= 0) onClose();
  }, [left]);

  const name = invitation.player.displayName;
  return (
    <div class="social-invite-toast" role="status">
      <Avatar player={invitation.player} />
      <div class="social-invite-toast-body">
        <strong>{inviteText(invitation.player, invitation.game)}</strong>
        <AlertLine text={join.error} />
        {nudge ? <NotificationsNudge /> : null}
      </div>
      <button
        type="button"
        class="button button-primary"
        aria-label={`Join ${name}`}
        disabled={join.running}
        onClick={() => void join.accept(invitation)}
      >
        {join.running ? "Joining…" : "Join"}
      </button>
      <button type="button" class="icon-button" aria-label="Dismiss invite" onClick={onClose}>
        <X size={16} aria-hidden="true" />
      </button>
      {join.confirmation}
    </div>
  );
}

export function InvitationToast({ social }: { social: SocialSnapshot }) {
  const [invitation, close] = useNewInvitation(social);
  return invitation ? <Toast key={invitation.id} invitation={invitation} party={social.party} onClose={close} /> : null;
}
