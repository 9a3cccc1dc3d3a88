// The assistant's page-wide state, made once at the app root: its one store. The store reaches the
// rest of the page (navigation, the current page, another area's hand-over) through the hooks the
// panel links while it is drawn inside the shell.

import type { CachedClient } from "../../client/layers";
import type { Game } from "../../native/store-records";
import { domainSlot } from "../../state/domain-state";
import { AssistantStore, type AssistantHooks } from "./assistant-store";

export interface AssistantState {
  readonly store: AssistantStore;
  /** Links the shell's hooks until the returned function unlinks them. */
  link(hooks: AssistantHooks): () => void;
}

/** Before the panel links the shell, an action does nothing and a turn names the home page. */
const UNLINKED: AssistantHooks = { perform: () => {}, context: () => ({ path: "/" }) };

export function createAssistantState(client: CachedClient): AssistantState {
  let hooks = UNLINKED;
  let corpus: Promise<readonly Game[]> | null = null;
  const store = new AssistantStore(
    {
      assistant: (player, action) => client.assistant(player, action),
      assistantTurn: (player, turn, onEvent) => client.assistantTurn(player, turn, onEvent),
      stopAssistant: (key) => client.stopAssistant(key),
      corpus: () =>
        (corpus ??= client
          .catalog(null, null)
          .then((page) => page.items)
          .catch(() => ((corpus = null), []))),
    },
    { perform: (action) => hooks.perform(action), context: () => hooks.context() },
  );
  return {
    store,
    link(linked) {
      hooks = linked;
      return () => {
        if (hooks === linked) hooks = UNLINKED;
      };
    },
  };
}

export const ASSISTANT_STATE = domainSlot<AssistantState>("assistant");
