// Journeys as tables: a player's path through several views, each step an action followed by what the
// player then sees and what the page sent for it. Any journeys file describes its paths and hands
// them to `journeyTable`.
//
//   { name, world: openPage options, steps: [{ step, act(page, memo), see(page, memo), sent, sentNothing }] }
//
// `see` waits for or asserts what shows (it may keep values in `memo` for later steps); `sent` lists
// the calls the step must have made, in order ({ command, args }: each member given in `args` must
// equal the call's); `sentNothing` names commands the step must not have called.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, servePages } from "./harness.mjs";

const callsSince = (page, from) => page.evaluate((start) => window.__fake.calls.slice(start), from);
const callCount = (page) => page.evaluate(() => window.__fake.calls.length);

async function expectSent(page, from, sent, label) {
  const matches = (calls) => {
    let at = 0;
    for (const call of calls) {
      const wanted = sent[at];
      if (wanted && call.command === wanted.command && hasMembers(call.args, wanted.args ?? {})) at += 1;
    }
    return at === sent.length;
  };
  await page.waitForFunction(
    ([start, commands]) =>
      commands.every((command) => window.__fake.calls.slice(start).some((call) => call.command === command)),
    [from, sent.map((call) => call.command)],
  );
  const calls = await callsSince(page, from);
  assert.ok(
    matches(calls),
    `${label}: expected ${JSON.stringify(sent)}, sent ${JSON.stringify(calls.filter((call) => sent.some((wanted) => wanted.command === call.command)))}`,
  );
}

function hasMembers(actual, expected) {
  return Object.entries(expected).every(([key, value]) => {
    try {
      assert.deepStrictEqual(actual?.[key], value);
      return true;
    } catch {
      return false;
    }
  });
}

/** One test per journey, each in a fresh page of one shared browser. */
export function journeyTable(title, journeys) {
  describe(title, () => {
    const pages = servePages();
    for (const journey of journeys) {
      it(journey.name, async () => {
        const { page, problems } = await openPage(pages.browser.context, `${pages.server.origin}/`, journey.world);
        const memo = {};
        for (const [index, step] of journey.steps.entries()) {
          const label = `${journey.name}, step ${index + 1}: ${step.step}`;
          const from = await callCount(page);
          await step.act?.(page, memo);
          await step.see?.(page, memo);
          if (step.sent) await expectSent(page, from, step.sent, label);
          if (step.sentNothing) {
            const calls = await callsSince(page, from);
            const unwanted = calls.filter((call) => step.sentNothing.includes(call.command));
            assert.deepEqual(unwanted, [], label);
          }
        }
        assert.deepEqual(problems.errors, [], `${journey.name}: page errors`);
        await page.close();
      });
    }
  });
}

/** Waits until the shell shows `page` (and `game`, or no game). */
export async function onRoute(page, { page: name, game = null }) {
  await page.waitForFunction(
    ([wantedPage, wantedGame]) => {
      const main = document.getElementById("main-content");
      return main?.dataset.page === wantedPage && (main.dataset.game ?? null) === wantedGame;
    },
    [name, game],
  );
}

/** The shell's back shortcut, as a player presses it. */
export const goBack = (page) => page.keyboard.press("Alt+ArrowLeft");

export const mainNav = (page, name) =>
  page.getByRole("navigation", { name: "Main navigation" }).getByRole("button", { name, exact: true });
