// The notices area under the header, drawn only when it has content. Notices of later views come in
// through `leading` and keep their place before the app root's own.

import type { ComponentChildren } from "preact";
import type { CachedClient } from "../client/layers";
import type { PageSnapshot } from "../session/snapshot";
import type { ActionRunner } from "../state/action-runner";
import { sparksAddedText, type SparksAdded } from "./page-notices";
import { usePageStores } from "./page-stores";
import { UpdateInvite } from "./UpdateInvite";
import type { UpdateRecord } from "./update-record";

export const DISCONNECTED_TEXT = "Orlume Games is disconnected. Reconnect to manage your games.";

interface Props {
  client: CachedClient;
  snapshot: PageSnapshot;
  runner: ActionRunner;
  invite: UpdateRecord | null;
  onPostpone: (version: string) => void;
  errorNotice: string | null;
  onDismissError: () => void;
  invited: string | null;
  /** The sparks-added notice, already checked against the owner and the current page. */
  sparks: SparksAdded | null;
  onBuyAnother: () => void;
  leading?: ComponentChildren;
}

function SparksNotice({ amount, onBuyAnother }: { amount: number; onBuyAnother: () => void }) {
  const { dropSparksAdded } = usePageStores().notices;
  return (
    <div class="notice notice-success" role="status">
      <p>{sparksAddedText(amount)}</p>
      <a
        href="#"
        class="text-link"
        onClick={(event) => {
          event.preventDefault();
          dropSparksAdded();
          onBuyAnother();
        }}
      >
        Buy another pack
      </a>
      <button type="button" class="notice-close" aria-label="Dismiss purchase confirmation" onClick={dropSparksAdded}>
        ×
      </button>
    </div>
  );
}

export function Notices(props: Props) {
  const { client, snapshot, runner, invite, errorNotice, invited, sparks } = props;
  const disconnected = snapshot.connection === "disconnected";
  const empty = !props.leading && !invited && !sparks && !errorNotice && !invite && !disconnected;
  if (empty) return null;
  return (
    <div class="notices" aria-live="polite">
      {props.leading}
      {invited ? (
        <div class="notice" role="status">
          <p>{invited}</p>
        </div>
      ) : null}
      {sparks ? <SparksNotice amount={sparks.amount} onBuyAnother={props.onBuyAnother} /> : null}
      {errorNotice ? (
        <div class="notice notice-error" role="alert">
          <p>{errorNotice}</p>
          <button type="button" class="notice-close" aria-label="Dismiss error" onClick={props.onDismissError}>
            ×
          </button>
        </div>
      ) : null}
      {invite ? <UpdateInvite client={client} record={invite} onPostpone={props.onPostpone} /> : null}
      {disconnected ? (
        <div class="notice notice-disconnected">
          <p>{DISCONNECTED_TEXT}</p>
          <button
            type="button"
            class="button"
            disabled={runner.busyId !== null}
            onClick={() => void runner.run("reconnect", () => client.reconnect())}
          >
            Reconnect
          </button>
        </div>
      ) : null}
    </div>
  );
}
