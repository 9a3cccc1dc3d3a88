// The checkout surface page: detects its host, then shows the purchase prompt it is sent.

import { render } from "preact";
import { useEffect, useState } from "preact/hooks";
import { createWebkitBridge } from "../native/webkit-bridge";
import { CheckoutDialog } from "./Dialog";
import { startPage, type CheckoutWindow } from "./host";
import type { CheckoutSession } from "./session";
import { dialogKey } from "./state";
import "./checkout.css";

function CheckoutPage({ session }: { session: CheckoutSession }) {
  const [state, setState] = useState(session.state);
  // A state that arrived between the first render and this subscription is taken up here.
  useEffect(() => {
    const unsubscribe = session.subscribe(() => setState(session.state));
    setState(session.state);
    return unsubscribe;
  }, [session]);
  const prompt = state?.checkout.prompt;
  if (!state || !prompt) return null;
  return <CheckoutDialog key={dialogKey(state)} session={session} state={state} prompt={prompt} />;
}

const running = startPage(window as unknown as CheckoutWindow, () => createWebkitBridge(window));
window.addEventListener("pagehide", () => running.teardown(), { once: true });
const root = document.getElementById("root");
if (root) render(<CheckoutPage session={running.session} />, root);
