// The social pages container: friends, party, messages and inbox share one view, so the open
// conversation, the player panel, the invite dialog and the rivals state live across the four pages.
// It routes social links and the daemon's party prompts for the friends, profile and chat sheets.

import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import type { Link } from "../../native/records";
import type { Invitation, SocialPlayer } from "../../native/social-records";
import { usableSocial } from "../../session/snapshot";
import { useShell } from "../../shell/services";
import { useStore } from "../../state/store";
import type { ViewProps } from "../../kit/view-types";
import { FriendsPage } from "./friends/FriendsPage";
import { PlayerPanel } from "./friends/PlayerPanel";
import { ModalDialog } from "../../kit/ModalDialog";
import { attemptSocial, useSendSocial } from "./kit/social-runner";
import { socialProblemText } from "./kit/texts";
import { InboxPage } from "./messages/InboxPage";
import { MessagesPage } from "./messages/MessagesPage";
import { PartyInviteDialog } from "./party/PartyInviteDialog";
import { PartyPage } from "./party/PartyPage";
import { ComparisonPage } from "./rivals/ComparisonPage";
import { useRivalsState } from "./rivals/rivals-state";
import { SocialPageContext, type SocialPageServices, type SocialRoute } from "./social-context";
import { SOCIAL_STATE } from "./social-page-state";
import { SocialUnavailable } from "./SocialUnavailable";
import "./social.css";

type Sheet = "profile" | "chat";

const text = (value: unknown) => (typeof value === "string" ? value : "");

export function SocialPages({ route }: ViewProps) {
  const shell = useShell();
  const { snapshot, navigate } = shell;
  const usable = usableSocial(snapshot);
  const social = usable?.availability === "available" ? usable : null;
  const me = snapshot.player;
  const send = useSendSocial();
  const rivals = useRivalsState(social && me ? me : null, social?.inboxRevision ?? 0);

  const [peer, setPeer] = useState<string | null>(null);
  const [panel, setPanel] = useState<SocialPlayer | null>(null);
  const [invitation, setInvitation] = useState<Invitation | "unavailable" | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const [unavailable, setUnavailable] = useState<Sheet | null>(null);
  const [comparing, setComparing] = useState<SocialPlayer | null>(null);
  const pendingCompare = useRef<SocialPlayer | null>(null);
  const presented = useRef(new Set<string>());

  // A page change clears the notice; a comparison asked for elsewhere is taken over on friends.
  useEffect(() => {
    setNotice(null);
    if (route.page === "friends") {
      if (pendingCompare.current) setComparing(pendingCompare.current);
    } else setComparing(null);
    pendingCompare.current = null;
  }, [route.page]);

  const services = useMemo<SocialPageServices | null>(() => {
    if (!social || !me) return null;
    const openConversation = (peerId: string) => {
      setPeer(peerId);
      navigate("messages");
    };
    const compare = (player: SocialPlayer) => {
      if (route.page === "friends") setComparing(player);
      else {
        navigate("friends");
        pendingCompare.current = player;
      }
    };
    const routeTo = (target: SocialRoute) => {
      switch (target.to) {
        case "messages":
          return openConversation(target.peerId);
        case "player":
          setPanel(target.player);
          return navigate("friends");
        case "rival":
          return compare(target.player);
        case "idea":
          return navigate("ideas", { game: target.ideaId });
        default:
          return navigate(target.to);
      }
    };
    return {
      social,
      me,
      rivals,
      peer,
      setPeer,
      openPlayer: setPanel,
      openConversation,
      compare,
      openInvitation: setInvitation,
      route: routeTo,
    };
  }, [social, me, rivals, peer, route.page, navigate]);

  // The daemon's prompts for the friends, profile and chat sheets.
  const pageState = SOCIAL_STATE.use();
  const presentation = useStore(pageState.presentation);
  useEffect(() => {
    if (!services || !presentation || presented.current.has(presentation.requestId)) return;
    if (!["friends", "profile", "chat"].includes(presentation.sheet)) return;
    presented.current.add(presentation.requestId);
    const player = presentation.player ?? null;
    if (presentation.sheet === "profile") {
      if (player) setPanel(player);
      else setUnavailable("profile");
    } else if (presentation.sheet === "chat") {
      if (player) services.openConversation(player.id);
      else setUnavailable("chat");
    }
    void attemptSocial(send, { kind: "party_presented", requestId: presentation.requestId, presented: true });
  }, [services !== null, presentation?.requestId]);

  // Social links, once the state has a player.
  const link: Link | null = useStore(pageState.link);
  useEffect(() => {
    if (!services || !link) return;
    pageState.link.set(null);
    setNotice(null);
    void followLink(link);
  }, [services !== null, link]);

  const followLink = async (target: Link) => {
    switch (target.kind) {
      case "conversation":
        return services?.openConversation(text(target.playerId));
      case "invite": {
        const result = await attemptSocial(send, { kind: "party_invitation", invitationId: text(target.invitationId) });
        if (!result.ok) return setInvitation("unavailable");
        if (result.reply.kind === "invitation" && result.reply.invitation.direction === "incoming")
          setInvitation(result.reply.invitation);
        return;
      }
      case "party": {
        const partyId = text(target.partyId);
        const result = await attemptSocial(send, { kind: "party", partyId });
        if (result.ok) return;
        if (!["not_found", "forbidden", "gone"].includes(result.problem))
          return setNotice(socialProblemText(result.problem));
        const waiting = social?.incomingInvitations.find((entry) => entry.partyId === partyId);
        if (waiting) {
          setNotice("You’re not in this party yet, but you have an invite to join it.");
          setInvitation(waiting);
        } else setNotice("You’re not in this party. A member can invite you.");
        return;
      }
      case "profile": {
        const handle = text(target.handle);
        const result = await attemptSocial(send, { kind: "lookup_handle", handle });
        if (result.ok) {
          if (result.reply.kind === "player") setPanel(result.reply.player);
        } else
          setNotice(
            result.problem === "not_found"
              ? `No player found with the username @${handle}.`
              : socialProblemText(result.problem),
          );
        return;
      }
    }
  };

  if (!services || !social) return <SocialUnavailable social={usable} />;

  const page = () => {
    switch (route.page) {
      case "party":
        return (
          <PartyPage
            presentation={presentation && !presented.current.has(presentation.requestId) ? presentation : null}
            onPresented={(id) => presented.current.add(id)}
          />
        );
      case "messages":
        return <MessagesPage />;
      case "inbox":
        return <InboxPage />;
      default:
        return comparing ? (
          <ComparisonPage
            key={comparing.id}
            player={comparing}
            inboxRevision={social.inboxRevision}
            onBack={() => setComparing(null)}
          />
        ) : (
          <FriendsPage />
        );
    }
  };

  return (
    <SocialPageContext.Provider value={services}>
      {notice ? (
        <div class="notice social-notice" role="status">
          <p>{notice}</p>
          <button type="button" class="button" onClick={() => setNotice(null)}>
            Dismiss
          </button>
        </div>
      ) : null}
      {page()}
      {panel ? <PlayerPanel key={panel.id} player={panel} onClose={() => setPanel(null)} /> : null}
      {invitation ? (
        <PartyInviteDialog invitation={invitation} party={social.party} onClose={() => setInvitation(null)} />
      ) : null}
      {unavailable ? (
        <ModalDialog
          title={unavailable === "profile" ? "Player unavailable" : "Conversation unavailable"}
          onClose={() => setUnavailable(null)}
          extraClass="dialog-confirm"
        >
          <p>
            {unavailable === "profile"
              ? "This player profile is private or unavailable."
              : "You can message your friends. This conversation isn’t available."}
          </p>
          <div class="dialog-actions">
            <button type="button" class="button button-primary" onClick={() => setUnavailable(null)}>
              OK
            </button>
          </div>
        </ModalDialog>
      ) : null}
    </SocialPageContext.Provider>
  );
}
