// The library's page-wide state, made once at the app root: the request id of the last private-test
// link, whose invitation card the library shows.

import { domainSlot } from "../../state/domain-state";
import { createStore, type Store } from "../../state/store";

export interface LibraryPageState {
  readonly privateTestRequest: Store<number | null>;
}

export function createLibraryPageState(): LibraryPageState {
  return { privateTestRequest: createStore<number | null>(null) };
}

export const LIBRARY_STATE = domainSlot<LibraryPageState>("library");
