// A running game's purchase prompt, shown in the main page too: the checkout page's dialog, answered
// through the page client. Shown while connected and signed in, for a prompt of the signed-in player;
// each prompt id gets a fresh dialog.

import { useMemo } from "preact/hooks";
import { CheckoutDialog } from "../../checkout/Dialog";
import { readSnapshot, type Action, type Prompt } from "../../checkout/records";
import type { PromptHost } from "../../checkout/session";
import { useShell } from "../../shell/services";
import { useViewParts } from "../../kit/view-parts";
import "./game-checkout.css";

const ALLOWED = "allowed";

function PromptDialog({ player, prompt, revision }: { player: string; prompt: Prompt; revision: number }) {
  const { client, navigate } = useShell();
  // Not yet known counts as allowed: the daemon refuses a purchase it does not allow anyway.
  const spending = useViewParts().sparks.useSpendingEligibility() ?? ALLOWED;
  const host = useMemo<PromptHost>(() => {
    const send = (action: Action) => client.gameCheckout(player, action);
    return {
      act: (_epoch, action) => send(action),
      resize: () => undefined,
      // The prompt is cancelled (or closed) through the dialog, one request at a time, and the
      // sparks page opens only once that went through.
      sparks: (_epoch, closePrompt) => {
        void closePrompt().then((sent) => {
          if (sent) navigate("sparks");
        });
      },
    };
  }, [client, navigate, player]);
  return (
    <div class="game-checkout-overlay">
      <CheckoutDialog
        session={host}
        state={{ epoch: 0, checkout: { revision, prompt }, spending }}
        prompt={prompt}
        embedded={false}
        modal
      />
    </div>
  );
}

export function GameCheckoutPrompt() {
  const { snapshot } = useShell();
  const player = snapshot.player;
  const checkout = snapshot.gameCheckout ? readSnapshot(snapshot.gameCheckout) : null;
  const prompt = checkout?.prompt;
  if (player === null || !prompt || prompt.playerId !== player) return null;
  return <PromptDialog key={prompt.id} player={player} prompt={prompt} revision={checkout.revision} />;
}
