// The page test harness: serves the built pages with the application's content security policy,
// starts Debian's Chromium through playwright-core and loads a page over the fake native side.

import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve } from "node:path";
import { after, before } from "node:test";
import { build } from "esbuild";
import { chromium } from "playwright-core";

const FRONTEND = resolve(import.meta.dirname, "..", "..");
// ORLUME_DIST_DIR lets two checkouts of the work build and test side by side.
export const DIST = resolve(FRONTEND, process.env.ORLUME_DIST_DIR ?? "dist");
const BRIDGE_SCRIPT = resolve(FRONTEND, "..", "platform", "gtk", "bridge", "bridge.js");
const FIXTURES = join(FRONTEND, "test", "fixtures", "connection");
export const CHROMIUM = process.env.ORLUME_CHROMIUM ?? "/usr/bin/chromium";

/** The configured policy: eleven directives in order. */
export const CREATOR_MEDIA = ["https://media.orlume.games", "https://media-staging.orlume.games"];
export const POLICY = [
  "default-src 'self'",
  "script-src 'self'",
  "style-src 'self' 'unsafe-inline'",
  "img-src 'self' data:",
  `media-src blob: ${CREATOR_MEDIA.join(" ")}`,
  "font-src 'self' data:",
  "connect-src ipc: http://ipc.localhost",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-src 'none'",
];

/** The policy as served: the global script hashes follow 'self' in script-src. */
export function servedPolicy() {
  const scripts = [
    ...readdirSync(join(DIST, "assets"))
      .filter((name) => name.endsWith(".js"))
      .map((name) => join(DIST, "assets", name)),
    join(DIST, "checkout.js"),
  ];
  const hashes = scripts.map((path) => `'sha256-${createHash("sha256").update(readFileSync(path)).digest("base64")}'`);
  return POLICY.map((directive) =>
    directive === "script-src 'self'" ? `${directive} ${hashes.join(" ")}` : directive,
  ).join("; ");
}

const TYPES = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".webp": "image/webp",
  ".svg": "image/svg+xml",
  ".woff2": "font/woff2",
};

export async function serveDist() {
  const policy = servedPolicy();
  const server = createServer((request, response) => {
    const path = new URL(request.url ?? "/", "http://page.test").pathname;
    // Chromium asks for an icon by itself; the pages never do.
    if (path === "/favicon.ico") return response.writeHead(204).end();
    const file = normalize(join(DIST, path === "/" ? "index.html" : path));
    if (!file.startsWith(DIST)) return response.writeHead(403).end();
    let body;
    try {
      body = readFileSync(file);
    } catch {
      return response.writeHead(404).end();
    }
    const headers = { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" };
    if (file.endsWith(".html")) headers["Content-Security-Policy"] = policy;
    response.writeHead(200, headers).end(body);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address();
  return { origin: `http://127.0.0.1:${port}`, policy, close: () => new Promise((done) => server.close(done)) };
}

// The page tests' own library (a fixed world of three games, test/fixtures/page/) in place of the
// demo daemon's in the status fixtures: the pages are tested against states chosen for them.
const PAGE_RECORDS = {
  connected: { library: "library-connected.json" },
  library: { library: "library-pushed.json" },
};

export function statusFixture(state) {
  const status = JSON.parse(readFileSync(join(FIXTURES, `${state}.json`), "utf8"));
  for (const [member, file] of Object.entries(PAGE_RECORDS[state] ?? {})) {
    status[member] = JSON.parse(readFileSync(join(FIXTURES, "..", "page", file), "utf8"));
  }
  return status;
}

/** Opens the game the way a link from outside does, once the store is up. */
export async function showGame(page, game) {
  await page.locator(".store-home").waitFor();
  await page.evaluate((reference) => {
    window.__fake.pendingLink = { kind: "game", game: reference };
    window.__fake.emit("desktop-link");
  }, game);
  await page.locator(".game-page .game-title-row h1").waitFor();
}

/** The shell's default route: every member a route record has, `via` only when a game page says how it was reached. */
export const DEFAULT_ROUTE = Object.freeze({ page: "home", game: null, tag: "", query: "", platform: "", filter: "" });

/** The route the shell shows now, every member. */
export function currentRoute(page) {
  return page.locator("#main-content").evaluate((main) => JSON.parse(main.dataset.route ?? "null"));
}

/**
 * Waits until the shell shows the whole route `expected` (the default route's members, then
 * `expected`'s): a member left out must hold its default, so a route member carrying what it should
 * not fails here. Fails naming every member that differs.
 */
export async function waitForRoute(page, expected) {
  const wanted = { ...DEFAULT_ROUTE, ...expected };
  try {
    await page.waitForFunction(
      (want) => {
        const text = document.getElementById("main-content")?.dataset.route;
        if (!text) return false;
        const actual = JSON.parse(text);
        return Object.keys({ ...want, ...actual }).every((member) => actual[member] === want[member]);
      },
      wanted,
      { timeout: 10_000 },
    );
  } catch {
    // Timed out: name the members that differ (none, if the route arrived just now).
    assert.deepEqual(await currentRoute(page), wanted, "the route the shell shows");
  }
}

/** The signed-in player of the connected fixture (the stand-in daemon's demo player). */
export const PLAYER = statusFixture("connected").account.player;

let fakeHost;
async function fakeHostScript() {
  if (!fakeHost) {
    const result = await build({
      entryPoints: [join(import.meta.dirname, "fake-host.ts")],
      bundle: true,
      format: "iife",
      target: "es2022",
      write: false,
    });
    fakeHost = result.outputFiles[0].text;
  }
  return fakeHost;
}

const TOKEN = "page-test-token";

function bridgeScript() {
  return readFileSync(BRIDGE_SCRIPT, "utf8")
    .replaceAll("@ORLUME_BRIDGE_TOKEN@", TOKEN)
    .replaceAll("@ORLUME_BRIDGE_HANDLER@", "orlume");
}

/** Chromium on a profile folder of its own, which goes with the browser, or at once if it fails to start. */
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "orlume-page-"));
  const removeProfile = () => rmSync(profile, { recursive: true, force: true });
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
      ],
    });
  } catch (failure) {
    removeProfile();
    throw failure;
  }
  return {
    context,
    async close() {
      try {
        await context.close();
      } finally {
        removeProfile();
      }
    },
  };
}

/** Serves the built pages and starts Chromium for the enclosing suite; closes both after it. */
export function servePages() {
  const pages = { server: null, browser: null };
  before(async () => {
    pages.server = await serveDist();
    pages.browser = await launchBrowser();
  });
  after(async () => {
    await pages.browser?.close();
    await pages.server?.close();
  });
  return pages;
}

/**
 * Opens `path` in a new tab with the fake native side and the backend's bridge script installed,
 * collecting policy violations, console errors and uncaught page errors. `withCommandsNotYetBuilt`
 * lets the fake hold the commands the program has no row for yet; `store` then scripts the store's
 * commands over the fixture catalogue (test/fakes/fake-store.ts); `social` gives the social world's
 * first state (test/fakes/fake-social.ts), reached in the page as `window.__social`; `game` scripts the
 * game page's commands (test/fakes/fake-game.ts); `library` the library's (test/fakes/fake-library.ts);
 * `account` the account area's (test/fakes/fake-account.ts), reached in the page as `window.__account`;
 * `ideas` the ideas board's (test/fakes/fake-ideas.ts); `shop` the item shop's and purchase history's
 * (test/fakes/fake-shop.ts). `prepare(argument)` runs in the page once the fake is in place and before the page
 * boots, to script the first answers (`window.__fake`). `time` fixes the page's clock from its first
 * script on (a Date), so a test needs no second boot to set it.
 */
export async function openPage(
  context,
  url,
  {
    connect = [],
    connectRejection,
    withCommandsNotYetBuilt = false,
    store,
    social,
    game,
    library,
    account,
    ideas,
    shop,
    prepare,
    argument,
    time,
  } = {},
) {
  const page = await context.newPage();
  if (time) await page.clock.setFixedTime(time);
  const problems = { violations: [], console: [], errors: [] };
  page.on("console", (message) => {
    if (message.type() === "error") problems.console.push(message.text());
  });
  page.on("pageerror", (error) => problems.errors.push(String(error)));
  await page.addInitScript(
    (scenario) => {
      window.__fakeScenario = scenario;
      window.__violations = [];
      document.addEventListener("securitypolicyviolation", (event) => {
        window.__violations.push(`${event.violatedDirective} ${event.blockedURI}`);
      });
    },
    {
      token: TOKEN,
      connect,
      connectRejection,
      withCommandsNotYetBuilt,
      store,
      social,
      game,
      library,
      account,
      ideas,
      shop,
    },
  );
  await page.addInitScript({ content: await fakeHostScript() });
  if (prepare) await page.addInitScript(prepare, argument);
  await page.addInitScript({ content: bridgeScript() });
  await page.goto(url);
  return {
    page,
    problems,
    violations: () => page.evaluate(() => window.__violations),
    calls: () => page.evaluate(() => window.__fake.calls),
  };
}

/**
 * Polls from the test's side, moving the paused clock a frame at a time: the page's effects wait for
 * an animation frame, and its own timers stand still otherwise.
 */
export async function untilOnPausedClock(page, check, what) {
  for (let attempt = 0; attempt < 300; attempt += 1) {
    if (await check()) return;
    await page.clock.runFor(16);
    await new Promise((done) => setTimeout(done, 20));
  }
  throw new Error(`gave up waiting for ${what}`);
}

/** Elements of the content that reach past its right edge or hide a part of their content sideways (ellipsis excepted). */
export function overflowing() {
  const content = document.querySelector("main").getBoundingClientRect();
  const found = [];
  for (const element of document.querySelectorAll("main *")) {
    const style = getComputedStyle(element);
    const clipped =
      element.scrollWidth > element.clientWidth + 1 &&
      style.overflowX !== "visible" &&
      style.textOverflow !== "ellipsis";
    if (element.getBoundingClientRect().right > content.right + 1 || clipped)
      found.push(element.className || element.tagName);
  }
  return found;
}
