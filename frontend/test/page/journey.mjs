// Journeys as tables: a player's path through several views, each step what the player does, then what
// they see and what the page sent for it. Every journeys file describes its paths and hands them to
// `journeyTable`:
//
//   { name, world: openPage options, steps: [{ step, act(page, memo), see(page, memo), sent }] }
//
// `see` waits for or asserts what shows (it may keep values in `memo` for later steps). `sent` names
// commands and the arguments of each of their calls during the step, in order and whole: `key`
// members, being fresh UUIDs, read "<key>", and channels ("onEvent" …) read "<channel>"; an empty
// list says the step must not call the command. A command not named is not checked. Failures name
// the journey and the step.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, servePages } from "./harness.mjs";

/**
 * One test per journey, each in a fresh page of one shared browser. `open(pages, journey)` opens the
 * page when a file needs more than the journey's `world` (it resolves to openPage's answer).
 */
export function journeyTable(title, journeys, { open } = {}) {
  describe(title, () => {
    const pages = servePages();
    const opening =
      open ?? ((served, journey) => openPage(served.browser.context, `${served.server.origin}/`, journey.world));
    for (const journey of journeys) {
      it(journey.name, async () => {
        const { page, problems } = await opening(pages, journey);
        await walk(page, journey);
        assert.deepEqual(problems.errors, [], `${journey.name}: page errors`);
        await page.close();
      });
    }
  });
}

/** Walks the journey's steps on an open page. */
export async function walk(page, journey) {
  const memo = {};
  for (const [index, step] of journey.steps.entries()) {
    const label = `${journey.name}, step ${index + 1}: ${step.step}`;
    const from = await page.evaluate(() => window.__fake.calls.length);
    try {
      await step.act?.(page, memo);
      await step.see?.(page, memo);
      for (const [command, expected] of Object.entries(step.sent ?? {})) {
        if (expected.length > 0) await callsOf(page, from, command, expected.length);
        assert.deepEqual(await sentSince(page, from, command), expected, command);
      }
    } catch (error) {
      error.message = `${label}: ${error.message}`;
      throw error;
    }
  }
}

/** Waits until `command` has been called `count` times after the first `from` calls. */
function callsOf(page, from, command, count) {
  return page.waitForFunction(
    ([start, wanted, least]) =>
      window.__fake.calls.slice(start).filter((call) => call.command === wanted).length >= least,
    [from, command, count],
  );
}

/** The arguments of the calls of `command` after the first `from` calls, keys and channels masked. */
export function sentSince(page, from, command) {
  return page.evaluate(
    ([start, wanted]) => {
      const mask = (name, value) =>
        typeof value !== "string" ? value : name === "key" ? "<key>" : /^on[A-Z]/.test(name) ? "<channel>" : value;
      return window.__fake.calls
        .slice(start)
        .filter((call) => call.command === wanted)
        .map((call) => JSON.parse(JSON.stringify(call.args), mask));
    },
    [from, command],
  );
}

/** The shell's back shortcut, as a player presses it. */
export const goBack = (page) => page.keyboard.press("Alt+ArrowLeft");

export const mainNav = (page, name) =>
  page.getByRole("navigation", { name: "Main navigation" }).getByRole("button", { name, exact: true });
