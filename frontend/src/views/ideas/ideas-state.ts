// The ideas' page-wide state, made once at the app root: the drafts other views hand to the post page.

import { domainSlot } from "../../state/domain-state";
import { createStore, type Store } from "../../state/store";
import type { HandedDraft } from "../../kit/view-parts";
import { writeDraft } from "./idea-rules";

export interface IdeasState {
  /** Counts the drafts handed over; a post page already open starts again from each new one. */
  readonly handOvers: Store<number>;
  /** Stores the draft as the post page's; the caller then opens the post page. */
  handOver(draft: HandedDraft): void;
}

export function createIdeasState(): IdeasState {
  const handOvers = createStore(0);
  return {
    handOvers,
    handOver(draft) {
      writeDraft(draft);
      handOvers.set(handOvers.get() + 1);
    },
  };
}

export const IDEAS_STATE = domainSlot<IdeasState>("ideas");
