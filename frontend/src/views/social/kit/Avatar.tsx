// A player's round initials with an optional presence dot; hidden from assistive technology, since
// the name always stands beside it.

import type { Presence, SocialPlayer } from "../../../native/social-records";
import { initials } from "./texts";

export function Avatar({
  player,
  presence,
  large = false,
}: {
  player: SocialPlayer;
  presence?: Presence | null;
  large?: boolean;
}) {
  const state = presence?.state;
  return (
    <span class={large ? "social-avatar social-avatar-large" : "social-avatar"} aria-hidden="true">
      {initials(player)}
      {state && state !== "offline" ? <span class={`social-presence-dot ${state}`} /> : null}
    </span>
  );
}
