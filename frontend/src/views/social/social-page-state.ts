// The social pages' page-wide state, made once at the app root: what the app root hands them from
// outside the pages (a social link to follow, the social state's last presentation request).

import type { Json, Link } from "../../native/records";
import { domainSlot } from "../../state/domain-state";
import { createStore, type Store } from "../../state/store";

export const SOCIAL_PAGES = ["friends", "party", "messages", "inbox"] as const;

export interface SocialPageState {
  /** A social link waiting for the social pages, which take it once they can follow it. */
  readonly link: Store<Link | null>;
  /** The social state's last presentation request. */
  readonly presentation: Store<Json | null>;
}

export function createSocialPageState(): SocialPageState {
  return { link: createStore<Link | null>(null), presentation: createStore<Json | null>(null) };
}

export const SOCIAL_STATE = domainSlot<SocialPageState>("social");
