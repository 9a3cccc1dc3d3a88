// Runs in the smoke window: calls a command through the bridge with a channel, collects what the
// native side sends back in order, asks a foreign frame to try the handler, and reports.
"use strict";

const arrivals = [];
const frameOutcome = new Promise((resolve) => {
  window.addEventListener("message", (event) => resolve(String(event.data)));
});

function frameSource() {
  // Opaque origin (sandboxed srcdoc): no access to this page, only to the handler if exposed.
  const script = `
    const report = (text) => parent.postMessage(text, "*");
    const bridge = typeof window.__ORLUME__;
    const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.orlume;
    if (!handler) { report("no handler; bridge " + bridge); }
    else handler.postMessage("guessed-token\\nsmoke_secret\\n{}").then(
      (reply) => report("answered " + reply + "; bridge " + bridge),
      (error) => report("rejected " + error + "; bridge " + bridge));`;
  return "<script>" + script + "<\/script>";
}

async function main() {
  const status = document.getElementById("status");
  const frame = document.getElementById("frame");
  frame.setAttribute("sandbox", "allow-scripts");
  frame.srcdoc = frameSource();

  const bridge = window.__ORLUME__;
  bridge.listen("smoke-event", (event) => arrivals.push("event " + JSON.stringify(event.payload)));
  const channel = bridge.channel((message) => arrivals.push("channel " + JSON.stringify(message)));
  const answer = await bridge.invoke("smoke_echo", { text: "hello", onMessage: channel });
  arrivals.push("answer " + JSON.stringify(answer));

  let refused = "";
  try {
    await bridge.invoke("smoke_missing", {});
  } catch (error) {
    refused = String(error);
  }
  const frameReport = await frameOutcome;
  status.textContent = "done";
  await bridge.invoke("smoke_done", { arrivals, refused, frame: frameReport });
}

main().catch((error) => {
  document.getElementById("status").textContent = "failed: " + error;
  if (window.__ORLUME__) window.__ORLUME__.invoke("smoke_failed", { error: String(error) });
});
