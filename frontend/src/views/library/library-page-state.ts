// The library's page-wide state, made once at the app root, for what outlives the library view: the
// request id of the last private-test link (forgotten when its card is closed), the version its card
// joined, and the list's search, filter and sort, which last as long as the page.

import type { JoinedVersion } from "../../native/library-records";
import { domainSlot } from "../../state/domain-state";
import { createStore, type Store } from "../../state/store";
import { DEFAULT_VIEW_SETTINGS, type ViewSettings } from "./library-rules";

/** The version an invitation card joined, for that card (its request, account revision and player). */
export interface JoinedInvitation {
  readonly card: string;
  readonly joined: JoinedVersion;
}

export interface LibraryPageState {
  readonly privateTestRequest: Store<number | null>;
  readonly joinedInvitation: Store<JoinedInvitation | null>;
  readonly viewSettings: Store<ViewSettings>;
}

export function createLibraryPageState(): LibraryPageState {
  return {
    privateTestRequest: createStore<number | null>(null),
    joinedInvitation: createStore<JoinedInvitation | null>(null),
    viewSettings: createStore<ViewSettings>(DEFAULT_VIEW_SETTINGS),
  };
}

export const LIBRARY_STATE = domainSlot<LibraryPageState>("library");
