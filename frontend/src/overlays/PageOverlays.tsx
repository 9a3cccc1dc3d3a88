// Everything the app root draws above or around the views: the notices area, the confirmations, the
// quit acknowledgement, the update invite and the update blocker.

import "./overlays.css";
import type { ComponentChildren } from "preact";
import { useEffect, useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import { INITIAL_SNAPSHOT, type PageSnapshot } from "../session/snapshot";
import { useLocalActionRunner, type RunAction } from "./action-runner";
import { Confirmations } from "./Confirmations";
import { requestConfirmation } from "./confirmations";
import { Notices } from "./Notices";
import { invitedNotice, noticeOwner, sparksAdded, type SparksAdded } from "./page-notices";
import type { Store } from "./store";
import { playingGame } from "./playing";
import { updateRecord } from "./update-blocker";
import { UpdateBlocker } from "./UpdateBlocker";
import { updateSurface } from "./update-surface";

export interface PageOverlaysProps {
  client: CachedClient;
  /** Only the sparks-added notice navigates ("Buy another pack"). */
  navigate: (page: "sparks") => void;
  /** The shell's action runner and its busy id; without them the overlays run their own. */
  runAction?: RunAction;
  busyId?: string | null;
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

function useSnapshot(client: CachedClient): PageSnapshot {
  const [snapshot, setSnapshot] = useState<PageSnapshot>(INITIAL_SNAPSHOT);
  useEffect(() => client.subscribe(setSnapshot), [client]);
  return snapshot;
}

function useStore<T>(store: Store<T>): T {
  const [value, setValue] = useState(store.get());
  useEffect(() => {
    setValue(store.get());
    return store.subscribe(setValue);
  }, [store]);
  return value;
}

function visibleSparks(notice: SparksAdded | null, snapshot: PageSnapshot, page: string | undefined) {
  const { account } = snapshot;
  const player = account.status === "signed_in" ? (account.player?.userId ?? null) : null;
  const owner = noticeOwner(snapshot.connection === "connected", account.revision, player);
  return notice && owner !== "" && notice.owner === owner && page !== "sparks" ? notice : null;
}

function useQuitRequests(client: CachedClient): void {
  useEffect(() => {
    let stop: (() => void) | null = null;
    let mounted = true;
    client
      .onQuitRequested(() => requestConfirmation("quit"))
      .then((unlisten) => (mounted ? (stop = unlisten) : unlisten()))
      .catch(() => undefined);
    return () => {
      mounted = false;
      stop?.();
    };
  }, [client]);
}

export function PageOverlays(props: PageOverlaysProps) {
  const { client } = props;
  const snapshot = useSnapshot(client);
  const local = useLocalActionRunner();
  const runner = props.runAction ? { runAction: props.runAction, busyId: props.busyId ?? null } : local;
  const record = useStore(updateRecord);
  const invited = useStore(invitedNotice);
  const sparks = visibleSparks(useStore(sparksAdded), snapshot, props.page);
  const [postponed, setPostponed] = useState<string | null>(null);
  useQuitRequests(client);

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
