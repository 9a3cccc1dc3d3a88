// What the app root does when the connection or the account changes.

import { useEffect, useRef } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import type { ArtworkCache } from "../kit/artwork-cache";
import { artPaths } from "../kit/game-rules";
import type { PartyPresentation } from "../native/social-records";
import { displayMessage } from "../client/native-error";
import { usableSocial, type PageSnapshot } from "../session/snapshot";
import type { Route } from "./route";
import type { SignInRequest } from "./services";

export const UPDATE_CHECK_FAILED = "Could not check for game updates. Try again from your library.";
export const SIGN_OUT_EVERYWHERE_TITLE = "Couldn’t sign out every device";
const RECHECK_AFTER_MS = 300_000;

export interface SessionEffectHooks {
  showError(text: string | null): void;
  navigateHome(): void;
  requestSignIn(request: Partial<SignInRequest>): void;
  closeSignIn(): void;
  openSocialPresentation(presentation: PartyPresentation, sheet: string): void;
}

export function useSessionEffects(
  client: CachedClient,
  artwork: ArtworkCache,
  snapshot: PageSnapshot,
  route: Route,
  signInRequest: SignInRequest | null,
  hooks: SessionEffectHooks,
): void {
  const latest = useRef(hooks);
  latest.current = hooks;

  // Nothing cached survives a connection that is not up.
  useEffect(() => {
    if (snapshot.connection !== "connected") client.cache.forget("");
  }, [client, snapshot.connection]);

  useGameUpdateChecks(client, snapshot, (text) => latest.current.showError(text));

  // Coming online away from the store views: read the first catalogue page and fetch its artwork ahead,
  // so they open at once.
  const page = useRef(route.page);
  page.current = route.page;
  const wasConnected = useRef(false);
  useEffect(() => {
    const connected = snapshot.connection === "connected";
    if (connected && !wasConnected.current && page.current !== "home" && page.current !== "discover") {
      client
        .catalog()
        .then((page) => artwork.prefetch(page.items.flatMap(artPaths)))
        .catch(() => undefined);
    }
    wasConnected.current = connected;
  }, [client, artwork, snapshot.connection]);

  // A remote "sign out everywhere" asks for the sign-in again, once per account revision.
  const handledRevision = useRef<number | null>(null);
  useEffect(() => {
    const { account } = snapshot;
    if (account.problem !== "remote_sign_out_everywhere" || handledRevision.current === account.revision) return;
    handledRevision.current = account.revision;
    latest.current.requestSignIn({ title: SIGN_OUT_EVERYWHERE_TITLE });
  }, [snapshot.account]);

  useEffect(() => {
    const { account } = snapshot;
    const gone = account.status === "signed_out" || account.status === "error";
    if (route.page === "account" && account.player === null && gone) latest.current.navigateHome();
  }, [route.page, snapshot.account]);

  // An open sign-in request ends once a player is signed in, running its continuation.
  useEffect(() => {
    if (!signInRequest || snapshot.player === null) return;
    latest.current.closeSignIn();
    if (!signInRequest.then) return;
    Promise.resolve()
      .then(() => signInRequest.then?.(snapshot))
      .catch((error: unknown) => latest.current.showError(displayMessage(error)));
  }, [signInRequest, snapshot]);

  // A social presentation with a new request id opens the page of its sheet; only the signed-in
  // player's own social state can ask for one.
  const seenPresentations = useRef(new Set<string>());
  const social = usableSocial(snapshot);
  useEffect(() => {
    const presentation = social?.presentation;
    if (!presentation || seenPresentations.current.has(presentation.requestId)) return;
    seenPresentations.current.add(presentation.requestId);
    latest.current.openSocialPresentation(presentation, presentation.sheet);
  }, [social]);
}

/** Checks for game updates at once when signed in, then again on focus at most every five minutes. */
function useGameUpdateChecks(client: CachedClient, snapshot: PageSnapshot, showError: (text: string) => void): void {
  const { player } = snapshot;
  const active = player !== null;
  const last = useRef(0);
  const latestShow = useRef(showError);
  latestShow.current = showError;

  useEffect(() => {
    if (!active) return;
    last.current = Date.now();
    client.manageLibrary({ kind: "check_updates" }).catch(() => latestShow.current(UPDATE_CHECK_FAILED));
    return client.bridge.host.watch(() => {
      if (!client.bridge.host.isVisible() || Date.now() - last.current < RECHECK_AFTER_MS) return;
      last.current = Date.now();
      client.manageLibrary({ kind: "check_updates" }).catch(() => undefined);
    });
  }, [client, active, player, snapshot.account.status, snapshot.connection]);
}
