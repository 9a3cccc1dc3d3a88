// Seeded random walks over the player's actions (wander-actions.mjs) on the fake host, with the
// invariants checked after every step: only the current page's dialogs are open, the header's wallet
// equals the world's, Back and Forward restore the route and what the player typed or chose there,
// the focus is not left on the body when a dialog closes nor while one is open, and the page raised
// no error.
//
// A fixed set of seeds runs here; a failing walk names its seed and every step it took. Replay one:
//   WANDER_SEED=<seed> [WANDER_STEPS=<n>] [WANDER_SHRINK=1] node --test test/page/wander.test.mjs
// (WANDER_SHRINK asks fast-check for a shorter walk that still fails; each try walks again from the start.)

import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import fc from "fast-check";
import { currentRoute, openPage, servePages } from "./harness.mjs";
import { PLAYER_WORLD } from "./one-page-table.mjs";
import { ACTIONS } from "./wander-actions.mjs";
import { APP_DIALOGS, pageDialogs, readView } from "./wander-view.mjs";

// Chosen among 40 so that together they reach everything the last test asks for.
const FIXED_SEEDS = [1, 12, 13, 21, 23, 30];
const SEEDS = process.env.WANDER_SEED ? process.env.WANDER_SEED.split(",").map(Number) : FIXED_SEEDS;
const STEPS = Number(process.env.WANDER_STEPS ?? 20);
const SHRINK = process.env.WANDER_SHRINK === "1";
const SETTLE_MS = 5000;

const view = (page) => page.evaluate(readView, APP_DIALOGS);

/** Polls `problem(view)` until it answers null; fails with its last answer after SETTLE_MS. */
async function settles(page, problem) {
  const until = Date.now() + SETTLE_MS;
  for (;;) {
    const now = await view(page);
    const found = await problem(now);
    if (found === null) return now;
    if (Date.now() > until) assert.fail(found);
    await new Promise((done) => setTimeout(done, 50));
  }
}

const sameRoute = (a, b) => JSON.stringify(a) === JSON.stringify(b);

/** The walk's memory of the page stack: each entry's route and what the player typed or chose on it. */
function createModel(route) {
  return {
    entries: [{ route, kept: {} }],
    index: 0,
    pageDialog: null,
    get current() {
      return this.entries[this.index];
    },
  };
}

/** Applies what an action did to the model; answers what the page must show now. */
function apply(model, effect, pushed) {
  const moved = { back: -1, forward: 1 }[effect.stack];
  if (effect.stack === "push") {
    model.entries = [...model.entries.slice(0, model.index + 1), { route: pushed, kept: {} }].slice(-50);
    model.index = model.entries.length - 1;
    model.pageDialog = null;
  } else if (moved !== undefined) {
    const index = model.index + moved;
    if (index >= 0 && index < model.entries.length) {
      model.index = index;
      model.pageDialog = null;
    }
  }
  // What a player chose belongs to that player's pages: a signed-out page shows none of it.
  if (effect.signedOut) for (const entry of model.entries) entry.kept = {};
  Object.assign(model.current.kept, effect.kept ?? {});
  if (effect.opened) model.pageDialog = effect.opened;
  if (effect.closed) model.pageDialog = null;
}

/** The invariants, checked once the step's effects have settled. */
async function checkInvariants(page, model, effect, before) {
  const expectedRoute = model.current.route;
  const after = await settles(page, (now) =>
    sameRoute(now.route, expectedRoute)
      ? null
      : `the route is ${JSON.stringify(now.route)}, expected ${JSON.stringify(expectedRoute)}`,
  );
  if (effect.stack === "back" || effect.stack === "forward") {
    await settles(page, (now) => {
      const lost = Object.entries(model.current.kept).filter(([key, value]) => now.controls[key] !== value);
      return lost.length === 0
        ? null
        : `back on this page, ${lost.map(([key, value]) => `${key} reads ${JSON.stringify(now.controls[key] ?? null)}, left as ${JSON.stringify(value)}`).join("; ")}`;
    });
  }
  // A purchase may leave a dialog on a screen of its own (closed by its own buttons); the walk
  // accepts whichever page dialog it opened, and none other.
  await settles(page, (now) => {
    const open = pageDialogs(now);
    const wanted = model.pageDialog === null ? [] : [model.pageDialog];
    return JSON.stringify(open) === JSON.stringify(wanted)
      ? null
      : `open page dialogs ${JSON.stringify(open)}, expected ${JSON.stringify(wanted)}`;
  });
  await settles(page, async (now) => {
    if (now.wallet === null) return null;
    const world = await page.evaluate(() => window.__shop.balance());
    return now.wallet === world ? null : `the header's wallet shows ${now.wallet}, the world holds ${world}`;
  });
  const closedOne = before.dialogs.length > (await view(page)).dialogs.length;
  if (closedOne) {
    await settles(page, (now) => (now.focusOnBody ? "a dialog closed and left the focus on the body" : null));
  }
  await settles(page, (now) =>
    now.modalOpen && now.focusOnBody ? "a dialog is open and the focus is on the body behind it" : null,
  );
  return after;
}

/**
 * What the walks took: each action's name, each road away from a page taken with its dialog open, and
 * the purchases that spent sparks (the wallet's invariant bites only once one does).
 */
const walked = new Set();
function tally(action, underPageDialog) {
  walked.add(action.name);
  if (underPageDialog && action.leaves) walked.add(overDialog(action));
}
const overDialog = (action) => `${action.name}, over a page's dialog`;
const SPENDS_SPARKS = "completes a purchase";
const worldBalance = (page) => page.evaluate(() => window.__shop.balance());

/** One walk: `choices` pick each step's action among those offered, then its target. */
async function wander(opened, seed, choices, taken) {
  const { page, problems } = opened;
  await page.evaluate(() => {
    localStorage.clear();
    sessionStorage.clear();
  });
  await page.setViewportSize({ width: 1180, height: 800 });
  // Booting may take long on a busy machine; the steps' own limit holds from here on.
  await page.reload({ timeout: 60_000 });
  await page.getByRole("button", { name: /^Account menu for / }).waitFor({ timeout: 60_000 });
  const errorsBefore = problems.errors.length;
  const start = await view(page);
  const model = createModel(start.route);
  let balance = await worldBalance(page);
  taken.length = 0;
  for (const [actionChoice, targetChoice] of choices) {
    const before = await view(page);
    const offered = ACTIONS.filter((action) => action.offered(before)).flatMap((action) =>
      Array(action.weight ?? 1).fill(action),
    );
    const action = offered[actionChoice % offered.length];
    let picks = targetChoice;
    const pick = (list) => {
      const chosen = list[picks % list.length];
      picks = Math.floor(picks / list.length) + 7;
      return chosen;
    };
    const under = pageDialogs(before);
    taken.push(`${action.name}${under.length > 0 ? `, over "${under[0]}"` : ""}, from ${before.focused}`);
    tally(action, under.length > 0);
    try {
      const effect = await action.act(page, before, pick, model);
      if (effect.detail) taken[taken.length - 1] += ` (${effect.detail})`;
      const pushed = effect.stack === "push" ? await settledRoute(page) : null;
      apply(model, effect, pushed);
      await checkInvariants(page, model, effect, before);
      assert.deepEqual(problems.errors.slice(errorsBefore), [], "page errors");
      const spent = await worldBalance(page);
      if (spent < balance) {
        walked.add(SPENDS_SPARKS);
        taken[taken.length - 1] += " (sparks spent)";
      }
      balance = spent;
    } catch (error) {
      throw new Error(
        `walk ${seed}, step ${taken.length} of ${choices.length}: ${error.message}\n` +
          `steps:\n${taken.map((name, index) => `  ${index + 1}. ${name}`).join("\n")}\n` +
          `replay: WANDER_SEED=${seed} WANDER_STEPS=${choices.length} node --test test/page/wander.test.mjs`,
      );
    }
  }
}

/** After a push, the route once it stops changing (a page may settle its own members as it opens). */
async function settledRoute(page) {
  let last = await currentRoute(page);
  for (;;) {
    await new Promise((done) => setTimeout(done, 150));
    const now = await currentRoute(page);
    if (sameRoute(now, last)) return now;
    last = now;
  }
}

describe("wandering walks over the player's actions", () => {
  const pages = servePages();
  let opened;
  before(async () => {
    opened = await openPage(pages.browser.context, `${pages.server.origin}/`, PLAYER_WORLD);
    // An action that cannot happen fails its step soon, not after playwright's half minute.
    opened.page.setDefaultTimeout(SETTLE_MS);
  });

  for (const seed of SEEDS) {
    it(`walk ${seed}: ${STEPS} steps keep every invariant`, async (t) => {
      // Unbiased: fast-check's small and extreme numbers would pick the first actions offered far more
      // often than their weights say.
      const choice = fc.noBias(fc.nat());
      const walk = fc.array(fc.tuple(choice, choice), { minLength: STEPS, maxLength: STEPS });
      const taken = [];
      await fc.assert(
        fc.asyncProperty(walk, (choices) => wander(opened, seed, choices, taken)),
        { seed, numRuns: 1, endOnFailure: !SHRINK, includeErrorInReport: true },
      );
      if (process.env.WANDER_LOG) t.diagnostic(taken.join("\n"));
    });
  }

  // A change to the actions or their weights gives the same seeds other walks: these must still reach
  // every action, take each road away from a page with its dialog open, and spend sparks, or the
  // seeds are chosen again.
  if (!process.env.WANDER_SEED) {
    it("the fixed walks take every action", () => {
      const wanted = [
        ...ACTIONS.map((action) => action.name),
        ...ACTIONS.filter((action) => action.leaves).map(overDialog),
        SPENDS_SPARKS,
      ];
      assert.deepEqual(
        wanted.filter((name) => !walked.has(name)),
        [],
        "actions no walk took",
      );
    });
  }
});
