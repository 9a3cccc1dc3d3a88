// The checkout surface page: detects its host and shows the purchase prompt it is sent.

import { render } from "preact";
import { useEffect, useState } from "preact/hooks";
import "./checkout.css";

type Host = "presenter" | "purchase_window";

interface Snapshot {
  kind: string;
  epoch: number;
  checkout: { revision: number; prompt: { gameName?: string; totalSparks?: number } | null };
}

interface CheckoutWindow {
  webkit?: { messageHandlers?: Record<string, { postMessage(message: unknown): unknown } | undefined> };
  orlumeCheckoutReceive?: (message: unknown) => void;
}

const target = window as unknown as CheckoutWindow;

export function detectHost(win: CheckoutWindow): Host {
  return win.webkit?.messageHandlers?.checkout ? "presenter" : "purchase_window";
}

function Prompt() {
  const [snapshot, setSnapshot] = useState<Snapshot | null>(null);
  useEffect(() => {
    target.orlumeCheckoutReceive = (message) => {
      const kind = (message as { kind?: unknown } | null)?.kind;
      if (kind !== "reply" && kind !== "close") setSnapshot(message as Snapshot);
    };
    if (detectHost(target) === "presenter") target.webkit?.messageHandlers?.checkout?.postMessage({ kind: "ready" });
  }, []);
  const prompt = snapshot?.checkout.prompt;
  return (
    <div class="checkout-dialog" role="dialog" aria-label="Confirm purchase">
      {prompt ? (
        <p>
          {prompt.gameName} · {prompt.totalSparks} Sparks
        </p>
      ) : (
        <p>Waiting for the purchase…</p>
      )}
    </div>
  );
}

const root = document.getElementById("root");
if (root) render(<Prompt />, root);
