// Looks into the main page of a running Orlume through WebKit's own remote inspector (the program
// runs with WEBKIT_INSPECTOR_HTTP_SERVER=HOST:PORT), so tests observe the page from outside and the
// product needs no test hooks. Needs Node's WebSocket (node --experimental-websocket on Node 20).
// It looks at the first page whose address begins with ORLUME_INSPECT_PAGE (by default the main
// page's origin, orlume://localhost/), so a test can look into a web-game window too.
//
//   page_inspector.mjs HOST:PORT eval EXPRESSION
//       evaluates EXPRESSION in the page and prints its value as JSON (exit 1 when it throws)
//   page_inspector.mjs HOST:PORT await EXPRESSION
//       evaluates EXPRESSION, a promise, in the page and prints the value it settles with as JSON (exit 1
//       when it throws or the promise rejects)
//   page_inspector.mjs HOST:PORT navigate URL
//       sends the page to URL, then makes one call through the bridge, and prints "left" when the
//       page began loading another document before that call was answered, "stayed" otherwise
//   page_inspector.mjs HOST:PORT serve
//       answers eval and await requests read from standard input, one JSON line each
//       ({"id", "verb", "argument", "page"}), with one line each, "ID 0 VALUE" or "ID 1 ERROR", keeping
//       its connection to a page between requests: a probe then costs a message, not a Node start
//       and a new inspector session; a "release" request closes the kept connections, since WebKit
//       lets one client at a time inspect a page
//   page_inspector.mjs HOST:PORT reload-and-watch-status SECONDS
//       records every message the page's bridge receives on a channel, reloads the page, and once a
//       "connected" message has arrived (or SECONDS have passed) prints the records received, one
//       JSON line each, in arrival order (exit 1 when no "connected" came)
"use strict";

const PAGE_URL = process.env.ORLUME_INSPECT_PAGE || "orlume://localhost/";
const SEEN = "__orlumeInspectorChannel";

function fail(text) {
  console.error(`page_inspector: ${text}`);
  process.exit(1);
}

// The inspector's listing names one socket path per inspectable page.
async function pageSocket(hostPort, pageUrl) {
  const listing = await (await fetch(`http://${hostPort}/`)).text();
  const rows = listing.split("<tr>").slice(1);
  for (const row of rows) {
    const url = /class="targeturl">([^<]*)</.exec(row)?.[1] ?? "";
    const socket = /'(\/socket\/\d+\/\d+\/WebPage)'/.exec(row)?.[1];
    if (socket && url.startsWith(pageUrl)) return `ws://${hostPort}${socket}`;
  }
  return null;
}

// One inspector session: commands go to the page target inside the connection. It turns stale when
// the page's target changes (a navigation) or the connection closes; a kept session is then made anew.
async function connect(hostPort, pageUrl = PAGE_URL) {
  const address = await pageSocket(hostPort, pageUrl);
  if (!address) throw new Error(`no page at ${pageUrl} among the inspectable targets`);
  const socket = new WebSocket(address);
  const pending = new Map();
  const listeners = [];
  let nextId = 1;
  let target = null;
  let stale = false;
  let used = false;
  let targetReady;
  const ready = new Promise((resolve) => (targetReady = resolve));
  const dropAll = (why) => {
    stale = true;
    for (const { reject } of pending.values()) reject(new Error(why));
    pending.clear();
  };
  let closed;
  const gone = new Promise((resolve) => (closed = resolve));
  socket.onclose = () => {
    dropAll("the inspector closed the connection");
    closed();
  };
  socket.onmessage = (event) => {
    const outer = JSON.parse(String(event.data));
    if (outer.method === "Target.targetCreated" && outer.params.targetInfo.type === "page") {
      stale ||= used;
      target = outer.params.targetInfo.targetId;
      targetReady();
      return;
    }
    if (outer.method?.startsWith("Target.") && outer.method !== "Target.dispatchMessageFromTarget") {
      stale ||= used;
      return;
    }
    // A message the inspector could not hand to the target (one gone with a navigation).
    if (outer.id !== undefined && outer.error && pending.has(outer.id)) {
      pending.get(outer.id).reject(new Error(outer.error.message));
      pending.delete(outer.id);
      stale = true;
      return;
    }
    if (outer.method !== "Target.dispatchMessageFromTarget") return;
    const inner = JSON.parse(outer.params.message);
    if (inner.id !== undefined && pending.has(inner.id)) {
      const { resolve, reject } = pending.get(inner.id);
      pending.delete(inner.id);
      if (inner.error) reject(new Error(inner.error.message));
      else resolve(inner.result);
      return;
    }
    for (const listener of listeners) listener(inner);
  };
  await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = () => reject(new Error(`cannot open ${address}`));
  });
  // A page another client has just let go of may not be offered at once.
  const offered = await Promise.race([ready.then(() => true), new Promise((resolve) => setTimeout(resolve, 3000, false))]);
  if (!offered) {
    socket.close();
    throw new Error(`the page at ${pageUrl} was not offered for inspection`);
  }
  const send = (method, params = {}) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      used = true;
      pending.set(id, { resolve, reject });
      const message = JSON.stringify({ id, method, params });
      socket.send(JSON.stringify({ id, method: "Target.sendMessageToTarget", params: { targetId: target, message } }));
    });
  return {
    send,
    onEvent: (listener) => listeners.push(listener),
    close: () => socket.close(),
    closed: () => gone,
    usable: () => !stale && socket.readyState === WebSocket.OPEN,
  };
}

async function evaluate(session, expression) {
  const reply = await session.send("Runtime.evaluate", { expression, returnByValue: true });
  if (reply.wasThrown) throw new Error(`page threw: ${JSON.stringify(reply.result)}`);
  return reply.result.value;
}

// WebKit's inspector settles a promise in a second step, by the promise's object id.
async function settle(session, expression) {
  const reply = await session.send("Runtime.evaluate", { expression });
  if (reply.wasThrown) throw new Error(`page threw: ${JSON.stringify(reply.result)}`);
  const settled = await session.send("Runtime.awaitPromise", {
    promiseObjectId: reply.result.objectId,
    returnByValue: true,
  });
  if (settled.wasThrown) throw new Error(`promise rejected: ${JSON.stringify(settled.result)}`);
  return settled.result.value;
}

// The bridge is a user script; its `receive` parses each message into `value` first.
async function bridgeReceiveLine(session) {
  const scripts = [];
  session.onEvent((event) => {
    if (event.method === "Debugger.scriptParsed" && event.params.url.startsWith("user-script:")) scripts.push(event.params);
  });
  await session.send("Debugger.enable");
  for (const script of scripts) {
    const { scriptSource } = await session.send("Debugger.getScriptSource", { scriptId: script.scriptId });
    const lines = scriptSource.split("\n");
    const start = lines.findIndex((line) => line.includes("function receive("));
    if (start < 0) continue;
    const parse = lines.findIndex((line, index) => index > start && line.includes("JSON.parse(payload)"));
    if (parse > start) return { url: script.url, lineNumber: script.startLine + parse + 1 };
  }
  return null;
}

async function reloadAndWatchStatus(session, seconds) {
  const place = await bridgeReceiveLine(session);
  if (!place) fail("the page bridge's receive function was not found");
  // A breakpoint that only records and goes on: the page never stops.
  const record = `if (kind === "c") (window.${SEEN} = window.${SEEN} || []).push(JSON.stringify(value))`;
  await session.send("Debugger.setBreakpointsActive", { active: true });
  await session.send("Debugger.setBreakpointByUrl", {
    url: place.url,
    lineNumber: place.lineNumber,
    options: { autoContinue: true, actions: [{ type: "evaluate", data: record }] },
  });
  await session.send("Page.reload", {});
  const until = Date.now() + seconds * 1000;
  let seen = [];
  while (Date.now() < until) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    try {
      seen = (await evaluate(session, `window.${SEEN} || []`)) ?? [];
    } catch {
      continue;  // the page is between documents
    }
    if (seen.some((text) => JSON.parse(text).state === "connected")) break;
  }
  // Let the messages that follow "connected" at once arrive too.
  await new Promise((resolve) => setTimeout(resolve, 500));
  seen = (await evaluate(session, `window.${SEEN} || []`).catch(() => seen)) ?? seen;
  for (const text of seen) console.log(text);
  return seen.some((text) => JSON.parse(text).state === "connected");
}

// A navigation goes to the application for its decision on the same way as the bridge's calls, and
// the answers come back in order: once a call made after the navigation is answered, a navigation
// the application let through has begun loading.
async function navigate(session, url) {
  let left;
  const leaving = new Promise((resolve) => (left = resolve));
  let fired;
  const scheduledNavigationFired = new Promise((resolve) => (fired = resolve));
  session.onEvent((event) => {
    if (event.method === "Page.frameClearedScheduledNavigation") fired();
    if (event.method === "Page.frameStartedLoading" || event.method === "Page.frameNavigated") left(true);
  });
  await session.send("Page.enable");
  await evaluate(session, `location.href = ${JSON.stringify(url)}`);
  await Promise.race([scheduledNavigationFired, leaving]);
  const call = session.send("Runtime.evaluate", {
    expression: `__ORLUME__.invoke("desktop_game_link", { game: "after-navigation" })`,
    awaitPromise: true,
  });
  return (await Promise.race([call.then(() => false), leaving])) ? "left" : "stayed";
}

// Answers one request within `seconds`, on the kept session for its page (made anew when stale).
async function answer(hostPort, sessions, { verb, argument, page }, seconds) {
  const pageUrl = page || PAGE_URL;
  let session = sessions.get(pageUrl);
  if (!session?.usable()) {
    session?.close();
    sessions.delete(pageUrl);
    session = await connect(hostPort, pageUrl);
    sessions.set(pageUrl, session);
  }
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`no answer from the inspector within ${seconds} s`)), seconds * 1000);
  });
  try {
    const run = verb === "eval" ? evaluate(session, argument) : verb === "await" ? settle(session, argument) : null;
    if (!run) throw new Error(`unknown verb ${verb}`);
    return JSON.stringify(await Promise.race([run, late])) ?? "undefined";
  } catch (error) {
    // A session that failed a request is not trusted with the next one.
    session.close();
    sessions.delete(pageUrl);
    throw error;
  } finally {
    clearTimeout(timer);
  }
}

async function serve(hostPort) {
  const sessions = new Map();
  const { createInterface } = await import("node:readline");
  for await (const line of createInterface({ input: process.stdin })) {
    let request;
    try {
      request = JSON.parse(line);
    } catch {
      continue;
    }
    if (request.verb === "release") {
      // WebKit lets one client at a time inspect a page: a one-off run of this program needs it free.
      const closing = [...sessions.values()].map((session) => (session.close(), session.closed()));
      sessions.clear();
      await Promise.race([Promise.all(closing), new Promise((resolve) => setTimeout(resolve, 2000))]);
      process.stdout.write(`${request.id} 0 "released"\n`);
      continue;
    }
    const reply = await answer(hostPort, sessions, request, 30).then(
      (value) => `${request.id} 0 ${value}`,
      (error) => `${request.id} 1 ${String(error.message).replaceAll("\n", " ")}`,
    );
    process.stdout.write(`${reply}\n`);
  }
  for (const session of sessions.values()) session.close();
}

// Connects, trying again for up to `seconds` while the page is not there to inspect yet.
async function connectPatiently(hostPort, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    try {
      return await connect(hostPort);
    } catch (error) {
      if (Date.now() > until) throw error;
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
  }
}

async function main() {
  const [hostPort, verb, argument] = process.argv.slice(2);
  if (hostPort && verb === "serve") return serve(hostPort);
  if (!hostPort || !verb) fail("usage: page_inspector.mjs HOST:PORT eval EXPRESSION | await EXPRESSION | navigate URL | reload-and-watch-status SECONDS");
  // An inspector that accepts the connection but never answers must not hold the test up.
  const limit = verb === "reload-and-watch-status" ? (Number(argument) || 30) + 30 : 30;
  setTimeout(() => fail(`no answer from the inspector within ${limit} s`), limit * 1000).unref();
  const session = await connectPatiently(hostPort, 10);
  try {
    if (verb === "eval") {
      console.log(JSON.stringify(await evaluate(session, argument)) ?? "undefined");
    } else if (verb === "await") {
      console.log(JSON.stringify(await settle(session, argument)) ?? "undefined");
    } else if (verb === "navigate") {
      console.log(await navigate(session, argument));
    } else if (verb === "reload-and-watch-status") {
      if (!(await reloadAndWatchStatus(session, Number(argument) || 30))) process.exitCode = 1;
    } else {
      fail(`unknown verb ${verb}`);
    }
  } finally {
    session.close();
  }
}

main().catch((error) => fail(error.message));
