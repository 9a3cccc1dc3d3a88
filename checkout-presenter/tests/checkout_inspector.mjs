// Evaluates one expression in the presenter's checkout page through WebKit's remote inspector (the
// presenter runs with WEBKIT_INSPECTOR_HTTP_SERVER=HOST:PORT), so the window test looks into the
// page without any hook in the product. Prints the value as JSON; a promise is awaited. Needs Node's
// WebSocket (node --experimental-websocket on Node 20).
//
//   checkout_inspector.mjs HOST:PORT EXPRESSION
"use strict";

const [hostPort, expression] = process.argv.slice(2);

function fail(text) {
  console.error(`checkout_inspector: ${text}`);
  process.exit(1);
}

const listing = await (await fetch(`http://${hostPort}/`)).text();
const socketPath = listing
  .split("<tr>")
  .filter((row) => /class="targeturl">file:\/\/[^<]*\/checkout\.html</.test(row))
  .map((row) => /'(\/socket\/\d+\/\d+\/WebPage)'/.exec(row)?.[1])
  .find(Boolean);
if (!socketPath) fail("no checkout page among the inspectable targets");

// WebKit's protocol awaits a promise in a second call: the expression is always wrapped in one.
const socket = new WebSocket(`ws://${hostPort}${socketPath}`);
const pending = new Map();
let target;
let targetReady;
const ready = new Promise((resolve) => (targetReady = resolve));
socket.onmessage = (event) => {
  const outer = JSON.parse(String(event.data));
  if (outer.method === "Target.targetCreated" && outer.params.targetInfo.type === "page") {
    target = outer.params.targetInfo.targetId;
    targetReady();
  } else if (outer.method === "Target.dispatchMessageFromTarget") {
    const inner = JSON.parse(outer.params.message);
    pending.get(inner.id)?.(inner);
  }
};
socket.onerror = () => fail(`cannot open ${socketPath}`);
await ready;
let nextId = 1;
function send(method, params) {
  const id = nextId++;
  const message = JSON.stringify({ id, method, params });
  socket.send(JSON.stringify({ id, method: "Target.sendMessageToTarget", params: { targetId: target, message } }));
  return new Promise((resolve) => pending.set(id, resolve));
}
function checked(reply) {
  if (reply.error) fail(reply.error.message);
  if (reply.result.wasThrown) fail(`the page threw: ${JSON.stringify(reply.result.result)}`);
  return reply.result.result;
}
const promise = checked(await send("Runtime.evaluate", { expression: `Promise.resolve((${expression}))` }));
const value = checked(await send("Runtime.awaitPromise", { promiseObjectId: promise.objectId, returnByValue: true }));
socket.close();
console.log(JSON.stringify(value.value ?? null));
