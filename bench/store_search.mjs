// The games index's search over a catalogue of 2,000 games, per keystroke: the listing's own work
// (filter and sort over an index made once per list of games) in Node, and the whole keystroke in
// Chromium on the fake bridge (the page's render, then the style, layout and paint of the frame that
// shows the grid), each beside one 60 Hz frame: the median, the 95th percentile and the slowest keystroke.
//   node bench/store_search.mjs            (after `npm run build` in frontend/)

import { createRequire } from "node:module";
import { join } from "node:path";
import { availableParallelism, loadavg } from "node:os";
import { launchBrowser, openPage, serveDist, statusFixture } from "../frontend/test/page/harness.mjs";

const FRONTEND = join(import.meta.dirname, "..", "frontend");
const { build } = createRequire(join(FRONTEND, "package.json"))("esbuild");
const GAMES = 2000;
const FRAME_MS = 1000 / 60;
const WORD = "lantern";
// Typing the word a letter at a time, then taking it back a letter at a time.
const KEYSTROKES = [
  ...Array.from(WORD, (_, i) => WORD.slice(0, i + 1)),
  ...Array.from(WORD, (_, i) => WORD.slice(0, WORD.length - 1 - i)),
];
const ROUNDS = 5;

const percentile = (values, p) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const median = (values) => percentile(values, 0.5);
const ms = (value) => `${value.toFixed(2)} ms`;
const spread = (values) =>
  `median ${ms(median(values))}, p95 ${ms(percentile(values, 0.95))}, max ${ms(Math.max(...values))}`;

async function bundled(entry) {
  const result = await build({
    entryPoints: [entry],
    bundle: true,
    format: "esm",
    platform: "node",
    write: false,
    logLevel: "silent",
  });
  return import(`data:text/javascript;base64,${Buffer.from(result.outputFiles[0].text).toString("base64")}`);
}

// The listing's work on a keystroke as the index does it, over the same 2,000 games: the filtering over
// an index made once per list of games (a fresh one each round).
async function listingPerKeystroke() {
  const { catalogueOf } = await bundled(join(FRONTEND, "test", "fakes", "fake-store.ts"));
  const listing = await bundled(join(FRONTEND, "src", "views", "store", "games", "listing.ts"));
  const { searchIndex } = await bundled(join(FRONTEND, "src", "views", "store", "games", "search-index.ts"));
  const catalogue = catalogueOf(GAMES);
  const times = [];
  for (let round = 0; round < ROUNDS * 20; round += 1) {
    const listed = listing.listedGames(catalogue, []);
    const index = searchIndex(listed, listing.searchedOnly(listed, catalogue));
    for (const search of ["", ...KEYSTROKES]) {
      const start = performance.now();
      index.shown({ search, sort: "new", platform: "", price: "", tag: "" });
      if (search !== "") times.push(performance.now() - start);
    }
  }
  return times;
}

// One keystroke in the page, until the frame that shows its grid is drawn: the input event and Preact's
// render, then that frame's style, layout and paint. The keystroke starts just after a frame, so it has
// a whole frame to itself; the idle wait for the next frame's turn is left out. A keystroke measured
// until a timer alone would count the frame's drawing only when a frame happened to fall before the timer.
async function keystroke(text) {
  const afterNextFrame = () =>
    new Promise((resolve) =>
      requestAnimationFrame(() => {
        const frameStart = performance.now();
        // A message sent from the frame's callbacks arrives once the frame has been drawn.
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve({ frameStart, frameEnd: performance.now() });
        channel.port2.postMessage(null);
      }),
    );
  await afterNextFrame();
  const input = document.querySelector(".store-games-index input[type=search]");
  const start = performance.now();
  input.value = text;
  input.dispatchEvent(new Event("input", { bubbles: true }));
  // Preact renders in a microtask queued by the input's handler, so it has run once this one does.
  await Promise.resolve();
  const rendered = performance.now();
  const { frameStart, frameEnd } = await afterNextFrame();
  const render = rendered - start;
  const frame = frameEnd - frameStart;
  return {
    ms: render + frame,
    render,
    frame,
    cards: document.querySelectorAll(".store-games-index .game-card").length,
  };
}

async function pagePerKeystroke() {
  const server = await serveDist();
  const browser = await launchBrowser();
  try {
    const connected = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);
    const { page } = await openPage(browser.context, `${server.origin}/`, {
      connect: connected,
      withCommandsNotYetBuilt: true,
      store: { frontPage: "served", catalogueSize: GAMES, pageSize: 24 },
    });
    await page.setViewportSize({ width: 1180, height: 800 });
    await page.getByRole("button", { name: "Games", exact: true }).first().click();
    await page.locator(".store-game-grid").waitFor();
    // A search walks the whole catalogue; once it has, clearing it lists all 2,000.
    await page.locator(".store-games-index input[type=search]").fill("e");
    await page.waitForFunction(
      () => !/loaded/.test(document.querySelector(".store-index-count")?.textContent ?? "loaded"),
    );
    await page.locator(".store-games-index input[type=search]").fill("");
    await page.waitForFunction(
      (games) =>
        Number((document.querySelector(".store-index-count")?.textContent ?? "").replace(/\D/g, "")) >= games * 0.9,
      GAMES,
    );
    const listed = await page.locator(".store-index-count").textContent();
    const typing = [];
    const erasing = [];
    const parts = { render: [], frame: [] };
    for (let round = 0; round < ROUNDS; round += 1) {
      for (const [index, text] of KEYSTROKES.entries()) {
        const { ms: took, render, frame } = await page.evaluate(keystroke, text);
        (index < WORD.length ? typing : erasing).push(took);
        parts.render.push(render);
        parts.frame.push(frame);
      }
    }
    const widest = await page.evaluate(keystroke, "");
    return { listed, typing, erasing, parts, widest };
  } finally {
    await browser.close();
    await server.close();
  }
}

const logic = await listingPerKeystroke();
// Other work on the machine lengthens the slowest keystrokes most: the load goes beside the figures.
console.log(
  `games index search over ${GAMES} games, per keystroke ("${WORD}" typed and erased); load ${loadavg()[0].toFixed(1)} on ${availableParallelism()} cores`,
);
console.log(
  `  listing (filter, sort, chips), Node: ${spread(logic)}; median ${(median(logic) / FRAME_MS).toFixed(3)} of a 60 Hz frame`,
);
const shown = await pagePerKeystroke();
const all = [...shown.typing, ...shown.erasing, shown.widest.ms];
console.log(`  in Chromium, ${shown.listed} listed before the search:`);
console.log(`    typing:  ${spread(shown.typing)}`);
console.log(`    erasing: ${spread(shown.erasing)}`);
console.log(`    every keystroke: ${spread(all)}`);
console.log(`      its input and render: ${spread(shown.parts.render)}`);
console.log(`      its frame (style, layout, paint): ${spread(shown.parts.frame)}`);
console.log(`    back to the whole list in one keystroke (${shown.widest.cards} cards drawn): ${ms(shown.widest.ms)}`);
const slowest = Math.max(...all) / FRAME_MS;
console.log(
  `  keystroke / 60 Hz frame: median ${(median(all) / FRAME_MS).toFixed(2)}, p95 ${(percentile(all, 0.95) / FRAME_MS).toFixed(2)}, max ${slowest.toFixed(2)} (goal: every keystroke <= 1) ${slowest <= 1 ? "ok" : "MISSED"}; page / listing: ${(median(all) / median(logic)).toFixed(1)}`,
);
