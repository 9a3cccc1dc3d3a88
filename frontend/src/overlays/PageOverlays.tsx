// Everything the app root draws above or around the views: the notices area, the confirmations, the
// quit acknowledgement, the update invite and the update blocker.

import "./overlays.css";
import type { ComponentChildren } from "preact";
import { useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import type { PageSnapshot } from "../session/snapshot";
import type { ActionRunner } from "../state/action-runner";
import { useStore } from "../state/store";
import { useSubscription } from "../state/subscription";
import { Confirmations } from "./Confirmations";
import { Notices } from "./Notices";
import { noticeOwner, type SparksAdded } from "./page-notices";
import { usePageStores } from "./page-stores";
import { playingGame } from "./playing";
import { UpdateBlocker } from "./UpdateBlocker";
import { updateSurface } from "./update-surface";

export interface PageOverlaysProps {
  client: CachedClient;
  snapshot: PageSnapshot;
  /** Only the sparks-added notice navigates ("Buy another pack"). */
  navigate: (page: "sparks") => void;
  /** The page's action runner, shared with the shell. */
  runner: ActionRunner;
  /** The app root's error notice; navigation clears it. */
  errorNotice?: string | null;
  onDismissError?: () => void;
  /** Notices of later views (sign-in, party, sparks), drawn first. */
  notices?: ComponentChildren;
  /** The current page: the sparks-added notice hides on "sparks". */
  page?: string;
  /** The window frame: caption buttons on "windows", a longer stall allowance on "macos". */
  framePlatform?: "macos" | "windows";
  /** Drawn in the blocker's top bar on the Windows frame. */
  captionButtons?: ComponentChildren;
}

function visibleSparks(notice: SparksAdded | null, snapshot: PageSnapshot, page: string | undefined) {
  const owner = noticeOwner(snapshot.connection === "connected", snapshot.account.revision, snapshot.player);
  return notice && owner !== "" && notice.owner === owner && page !== "sparks" ? notice : null;
}

export function PageOverlays(props: PageOverlaysProps) {
  const { client, snapshot, runner } = props;
  const { confirmation, notices, updateOffer } = usePageStores();
  const record = useStore(updateOffer.record);
  const invited = useStore(notices.invited);
  const sparks = visibleSparks(useStore(notices.sparksAdded), snapshot, props.page);
  const [postponed, setPostponed] = useState<string | null>(null);
  useSubscription(() => client.onQuitRequested(() => confirmation.set("quit")), [client, confirmation]);

  const surface = updateSurface({
    record,
    playing: playingGame(snapshot) !== null,
    problem: snapshot.account.problem ?? null,
    postponed,
  });
  const [ownError, setOwnError] = useState<string | null>(null);
  const errorNotice = props.errorNotice !== undefined ? props.errorNotice : ownError;

  return (
    <>
      <Notices
        client={client}
        snapshot={snapshot}
        runner={runner}
        invite={surface.kind === "invite" ? surface.record : null}
        onPostpone={setPostponed}
        errorNotice={errorNotice}
        onDismissError={props.onDismissError ?? (() => setOwnError(null))}
        invited={invited}
        sparks={sparks}
        onBuyAnother={() => props.navigate("sparks")}
        leading={props.notices}
      />
      <Confirmations client={client} snapshot={snapshot} runner={runner} />
      {surface.kind === "required" || surface.kind === "unsupported" ? (
        <UpdateBlocker
          client={client}
          surface={surface}
          framePlatform={props.framePlatform ?? "windows"}
          captionButtons={props.captionButtons}
        />
      ) : null}
    </>
  );
}
