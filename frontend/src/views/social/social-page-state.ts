// The social domain's page-wide state, made once at the app root: what the app root hands the social
// pages (a social link to follow, the social state's last presentation request), the page's one invite
// dialog request and the game to start once its install finishes.

import type { Link } from "../../native/records";
import type { PartyPresentation } from "../../native/social-records";
import { domainSlot } from "../../state/domain-state";
import { createStore, type Store } from "../../state/store";
import type { InviteRequest } from "./party/play-together";

export const SOCIAL_PAGES = ["friends", "party", "messages", "inbox"] as const;

export interface SocialPageState {
  /** A social link waiting for the social pages, which take it once they can follow it. */
  readonly link: Store<Link | null>;
  /** The social state's last presentation request. */
  readonly presentation: Store<PartyPresentation | null>;
  /** The page has one invite dialog, whichever view asked for it. */
  readonly inviteRequest: Store<InviteRequest | null>;
  /** A game to start once its install finishes. */
  readonly gameToStart: Store<string | null>;
}

export function createSocialPageState(): SocialPageState {
  return {
    link: createStore<Link | null>(null),
    presentation: createStore<PartyPresentation | null>(null),
    inviteRequest: createStore<InviteRequest | null>(null),
    gameToStart: createStore<string | null>(null),
  };
}

export const SOCIAL_STATE = domainSlot<SocialPageState>("social");
