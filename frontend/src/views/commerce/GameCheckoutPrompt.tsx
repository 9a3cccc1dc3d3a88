// A running game's purchase prompt, shown in the main page too: the checkout page's dialog, answered
// through the page client. Shown while connected and signed in, for a prompt of the signed-in player;
// each prompt id gets a fresh dialog.

import { useEffect, useMemo, useState } from "preact/hooks";
import { CheckoutDialog } from "../../checkout/Dialog";
import { readSnapshot, type Action, type Prompt } from "../../checkout/records";
import type { PromptHost } from "../../checkout/session";
import type { Json } from "../../native/records";
import { useShell } from "../../shell/services";
import "./game-checkout.css";

/** "allowed", or why the player may not buy sparks; empty until the wallet has been read. */
function useSpending(player: string): string {
  const { client } = useShell();
  const [spending, setSpending] = useState("");
  useEffect(() => {
    let current = true;
    client
      .sparks(player, { kind: "read" })
      .then((wallet) => {
        const catalog = (wallet as { catalog?: { canPurchaseSparks?: boolean; purchaseBlockReason?: string } | null }).catalog;
        const reason = catalog?.purchaseBlockReason ?? "";
        if (current && catalog) setSpending(catalog.canPurchaseSparks || reason === "" ? "allowed" : reason);
      })
      .catch(() => undefined);
    return () => {
      current = false;
    };
  }, [client, player]);
  return spending;
}

function PromptDialog({ player, prompt, revision }: { player: string; prompt: Prompt; revision: number }) {
  const { client, navigate } = useShell();
  const spending = useSpending(player);
  const host = useMemo<PromptHost>(() => {
    const send = (action: Action) => client.gameCheckout(player, action as unknown as Json);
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
