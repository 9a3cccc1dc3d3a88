// What the social side shows over every page, from the page shell's notices area: a new party
// invitation's toast, the invite dialog of the play-together service and a running game's consent
// prompt.

import { useEffect } from "preact/hooks";
import "./social.css";
import { usableSocial } from "../../session/snapshot";
import { useShell } from "../../shell/services";
import { useStore } from "../../state/store";
import { ConsentPrompt } from "./party/ConsentPrompt";
import { InvitationToast } from "./party/InvitationToast";
import { InviteDialog } from "./party/InviteDialog";
import { SOCIAL_PAGES, SOCIAL_STATE } from "./social-page-state";
import { usePlayTogether } from "./party/play-together";

function useStartWhenInstalled() {
  const { snapshot } = useShell();
  const together = usePlayTogether();
  const { gameToStart } = SOCIAL_STATE.use();
  const waiting = useStore(gameToStart);
  useEffect(() => {
    if (waiting === null) return;
    const game = snapshot.games.find((entry) => entry.id === waiting);
    if (game?.installed && (game.state === "ready" || game.state === "installed")) {
      gameToStart.set(null);
      void together.play({ id: game.id, title: game.title });
    }
  }, [waiting, snapshot.games]);
}

export function SocialSurface() {
  const { snapshot, route } = useShell();
  const pageState = SOCIAL_STATE.use();
  // A link not yet followed is dropped once the player leaves the social pages.
  useEffect(() => {
    if (!(SOCIAL_PAGES as readonly string[]).includes(route.page)) pageState.link.set(null);
  }, [route.page]);
  const request = useStore(pageState.inviteRequest);
  useStartWhenInstalled();
  const social = usableSocial(snapshot);
  const available = social?.availability === "available" ? social : null;
  return (
    <>
      {available ? <InvitationToast social={available} /> : null}
      {available && request && snapshot.player ? (
        <InviteDialog
          social={available}
          me={snapshot.player}
          request={request}
          onClose={() => pageState.inviteRequest.set(null)}
        />
      ) : null}
      {social?.consent ? <ConsentPrompt key={social.consent.requestId} consent={social.consent} /> : null}
    </>
  );
}
