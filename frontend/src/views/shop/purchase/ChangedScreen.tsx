// The screen of a product that changed under the dialog (price or contents): refresh the store.

import type { ProblemMessage } from "../purchase-flow";

export function ChangedScreen({
  message,
  busy,
  onRefresh,
}: {
  message: ProblemMessage;
  busy: boolean;
  onRefresh(): void;
}) {
  return (
    <>
      <h3>{message.title}</h3>
      <p>{message.text}</p>
      <div class="dialog-actions">
        <button type="button" class="button button-primary" disabled={busy} onClick={onRefresh}>
          Refresh Store
        </button>
      </div>
    </>
  );
}
