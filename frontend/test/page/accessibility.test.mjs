// Every view and dialog of the main page (test/page/view-tour.mjs), walked once in one browser tab per
// world: at each of the window's minimum, default and a large size, in the light and the dark theme,
// the layout check (test/page/layout-check.mjs) finds nothing and a screenshot is written to
// .test-output/views/ for a person to look at; at the default size axe-core finds no violation of
// impact "serious" or "critical" (every rule in the first theme shown, the colour rules in the other).
// The tab is resized and its theme switched, never reopened, and motion is reduced from its start. The
// counts per view are printed for the record.

import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { describe, it } from "node:test";
import { servePages } from "./harness.mjs";
import { focusFaults, layoutFaults } from "./layout-check.mjs";
import { fileName, openWorld, walkWorld } from "./tour-walk.mjs";
import { VIEW_RULES, WORLDS } from "./view-tour.mjs";

// The default size, where each view is reached and axe runs, then a large screen's window and the
// window's minimum inner size: three resizes a view, the last back to where the next is reached.
const AXE_SIZE = { width: 1180, height: 800 };
const SIZES = [AXE_SIZE, { width: 1600, height: 1000 }, { width: 760, height: 560 }];
const SHOTS = resolve(import.meta.dirname, "..", "..", ".test-output", "views");

// Rules that cannot hold for this page, each with its reason (none so far: every rule applies).
const NOT_APPLICABLE = {};

// axe-core runs inside the page, put there once per page: the page has no frames to reach, and
// Playwright's builder (a partial run per frame, finished in a fresh blank tab, the library injected
// anew each time) costs about four times the browser's CPU for the same rules and findings.
const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// The rules whose findings depend on the colours: the other theme changes only those, so a view's second
// theme runs these alone.
const COLOUR_RULES = ["color-contrast", "link-in-text-block"];

async function axeViolations(page, { coloursOnly }) {
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(AXE_SOURCE);
  const result = await page.evaluate(
    ({ disabled, only }) =>
      window.axe.run(document, {
        ...(only ? { runOnly: { type: "rule", values: only } } : {}),
        rules: Object.fromEntries(disabled.map((rule) => [rule, { enabled: false }])),
      }),
    { disabled: Object.keys(NOT_APPLICABLE), only: coloursOnly ? COLOUR_RULES : null },
  );
  return result.violations;
}

describe("every view and dialog at the window's sizes in both themes", () => {
  const pages = servePages();
  const layoutCounts = [];
  const axeCounts = [];
  mkdirSync(SHOTS, { recursive: true });

  for (const world of WORLDS) {
    it(`is drawn whole and passes axe, ${world.name}`, async () => {
      const { page, problems } = await openWorld(pages.browser.context, pages.server.origin, world);
      const layout = [];
      const grave = [];
      await walkWorld(page, world, SIZES, async ({ view, size, theme }) => {
        const { checked, faults } = await page.evaluate(layoutFaults, VIEW_RULES[view] ?? {});
        if (theme === "light") faults.push(...(await page.evaluate(focusFaults)));
        layoutCounts.push({ view, size: `${size.width}x${size.height}`, theme, checked, faults: faults.length });
        layout.push(...faults.map((fault) => `${view} ${size.width}x${size.height} ${theme}: ${fault}`));
        // JPEG: a PNG of each costs the browser several times the CPU.
        await page.screenshot({
          path: join(SHOTS, `${fileName(view, `${size.width}x${size.height}`, theme)}.jpg`),
          type: "jpeg",
          quality: 85,
        });
        if (size !== AXE_SIZE) return;
        const all = await axeViolations(page, { coloursOnly: axeCounts.at(-1)?.view === view });
        const serious = all.filter((violation) => violation.impact === "serious" || violation.impact === "critical");
        axeCounts.push({
          view,
          theme,
          all: all.reduce((sum, violation) => sum + violation.nodes.length, 0),
          serious: serious.length,
        });
        for (const violation of serious)
          grave.push(
            `${view} (${theme}): ${violation.id} — ${violation.nodes
              .map((node) => node.target.join(" "))
              .slice(0, 3)
              .join(", ")}`,
          );
      });
      assert.deepEqual(layout, [], "the layout check");
      assert.deepEqual(grave, [], "axe-core");
      assert.deepEqual(problems.errors, []);
      await page.close();
    });
  }

  it("prints the counts per view", () => {
    for (const { view, size, theme, checked, faults } of layoutCounts)
      console.log(`layout ${view} [${size} ${theme}]: ${checked} checked, ${faults} faults`);
    for (const { view, theme, all, serious } of axeCounts)
      console.log(`axe ${view} [${theme}]: ${all} nodes with violations, ${serious} serious or critical`);
    console.log(`screenshots in ${SHOTS}`);
  });
});
