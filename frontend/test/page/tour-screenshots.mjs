// Takes PNG screenshots of the view tour's views for a person to look at, at the sizes asked for in both
// themes, and prints what the layout check finds in each. Not a test: run it by hand after a build,
//   node test/page/tour-screenshots.mjs [OUT_DIR] [--sizes 900x700,1180x800] [--views "game shop,bundle dialog"]
//     [--element SELECTOR]
// Every view is walked (a view is reached from the one before it); --views names those to shoot, and
// --element shoots the first shown element it matches (scrolled to) instead of the window.
// ORLUME_DIST_DIR serves another build, to set a change's pictures beside the ones before it.

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { launchBrowser, serveDist } from "./harness.mjs";
import { focusFaults, layoutFaults } from "./layout-check.mjs";
import { fileName, openWorld, walkWorld } from "./tour-walk.mjs";
import { VIEW_RULES, WORLDS } from "./view-tour.mjs";

const { values, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    sizes: { type: "string", default: "1180x800,900x700,760x560" },
    views: { type: "string" },
    element: { type: "string" },
  },
});
const out = resolve(positionals[0] ?? ".test-output/tour");
const sizes = values.sizes.split(",").map((size) => {
  const [width, height] = size.split("x").map(Number);
  if (!(width > 0 && height > 0)) throw new Error(`--sizes: "${size}" is not WIDTHxHEIGHT`);
  return { width, height };
});
const known = new Set(WORLDS.flatMap((world) => world.views.map(([view]) => view)));
const wanted = values.views ? new Set(values.views.split(",").map((view) => view.trim())) : known;
for (const view of wanted) if (!known.has(view)) throw new Error(`--views: no view "${view}" in the tour`);

mkdirSync(out, { recursive: true });
const server = await serveDist();
const browser = await launchBrowser();
let faultCount = 0;
try {
  for (const world of WORLDS) {
    if (!world.views.some(([view]) => wanted.has(view))) continue;
    const { page } = await openWorld(browser.context, server.origin, world);
    // A build whose views differ from the tour's stops a view's reach short instead of holding it.
    page.setDefaultTimeout(10_000);
    await walkWorld(
      page,
      world,
      sizes,
      async ({ view, size, theme }) => {
        const at = `${size.width}x${size.height}`;
        const { checked, faults } = await page.evaluate(layoutFaults, VIEW_RULES[view] ?? {});
        if (theme === "light") faults.push(...(await page.evaluate(focusFaults)));
        faultCount += faults.length;
        console.log(`${view} [${at} ${theme}]: ${checked} checked, ${faults.length} faults`);
        for (const fault of faults) console.log(`  ${fault}`);
        const path = join(out, `${fileName(view, at, theme)}.png`);
        if (values.element) await page.locator(values.element).filter({ visible: true }).first().screenshot({ path });
        else await page.screenshot({ path });
      },
      {
        shows: (view) => wanted.has(view),
        missed: (view, failure) => console.log(`${view}: not reached (${failure.message.split("\n")[0]})`),
      },
    );
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`${faultCount} layout faults; screenshots in ${out}`);
