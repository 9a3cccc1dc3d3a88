// A running game's purchase prompt, shown in the main page too: the checkout page's dialog, answered
// through the page client. Shown while connected and signed in, for a prompt of the signed-in player;
// each prompt id gets a fresh dialog.

import { useEffect, useMemo, useState } from "preact/hooks";
import { CheckoutDialog } from "../../checkout/Dialog";
import { readSnapshot, type Action, type Prompt } from "../../checkout/records";
import type { PromptHost } from "../../checkout/session";
import { viewOf } from "../../checkout/view";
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
      // Cancel a prompt still awaiting the player (or close one that ended), then the sparks page.
      sparks: () => {
        const kind = viewOf(prompt) === "approve" ? "cancel" : "dismiss";
        send({ kind, promptId: prompt.id }).then(
          () => navigate("sparks"),
          () => undefined,
        );
      },
    };
  }, [client, navigate, player, prompt]);
  return (
    <div class="game-checkout-overlay">
      <CheckoutDialog session={host} state={{ epoch: 0, checkout: { revision, prompt }, spending }} prompt={prompt} />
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
