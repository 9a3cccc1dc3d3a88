import { useState } from "preact/hooks";
import type { AssistantStore } from "./assistant-store";

/** "Clear history", asking "Delete all?" first; drawn only while there are messages, so it closes with them. */
export function ClearHistory({ store, sending }: { store: AssistantStore; sending: boolean }) {
  const [confirming, setConfirming] = useState(false);
  if (!confirming) {
    return (
      <button type="button" class="button button-quiet" disabled={sending} onClick={() => setConfirming(true)}>
        Clear history
      </button>
    );
  }
  return (
    <span class="assistant-confirm" role="group" aria-label="Delete all?">
      <span aria-hidden="true">Delete all?</span>
      <button type="button" class="button button-quiet" disabled={sending} onClick={() => void store.clearHistory()}>
        Clear
      </button>
      <button type="button" class="button button-quiet" onClick={() => setConfirming(false)}>
        Cancel
      </button>
    </span>
  );
}
