// Screenshots for a person to look at: each target page at the window's default and minimum sizes, in
// both themes, over the fake native side, and the whole page in parts of two window heights.

import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, openPage, serveDist } from "./harness.mjs";

export const SIZES = [
  { name: "1180x800", width: 1180, height: 800 },
  { name: "760x560", width: 760, height: 560 },
];

/**
 * Each target: `name`, the `scenario` of openPage, `open(page, narrow)` that brings the page up after
 * the load, and `ready`, a selector to wait for before the picture.
 */
export async function shootPages(out, targets) {
  mkdirSync(out, { recursive: true });
  const server = await serveDist();
  const browser = await launchBrowser();
  try {
    for (const theme of ["light", "dark"]) {
      for (const size of SIZES) {
        for (const target of targets) {
          const { page } = await openPage(browser.context, `${server.origin}/`, target.scenario);
          await page.clock.setFixedTime(new Date("2026-10-20T12:00:00Z"));
          await page.setViewportSize({ width: size.width, height: size.height });
          await page.emulateMedia({ colorScheme: theme, reducedMotion: "reduce" });
          await page.reload();
          await target.open(page, size.width < 800);
          await page.locator(target.ready).first().waitFor();
          await page.waitForFunction(() => [...document.images].every((image) => image.complete));
          await page.screenshot({ path: join(out, `${target.name}-${size.name}-${theme}.png`) });
          const height = await page.evaluate(() => document.documentElement.scrollHeight);
          for (let top = 0, part = 1; top < height; top += size.height * 2, part += 1) {
            const clip = { x: 0, y: top, width: size.width, height: Math.min(size.height * 2, height - top) };
            await page.screenshot({
              path: join(out, `${target.name}-${size.name}-${theme}-part${part}.png`),
              fullPage: true,
              clip,
            });
          }
          await page.close();
        }
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`screenshots in ${out}`);
}
