// Takes screenshots of the store pages for a person to look at: home, the games index and the upcoming
// page at the window's default and minimum sizes, in both themes. Not a test: run it by hand,
//   node test/page/screenshots.mjs [OUT_DIR]
// after `npm run build`.

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { launchBrowser, openPage, serveDist, statusFixture } from "./harness.mjs";

const OUT = resolve(process.argv[2] ?? ".test-output/shots");
const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);
const SIZES = [
  { name: "1180x800", width: 1180, height: 800 },
  { name: "760x560", width: 760, height: 560 },
];
const PAGES = [
  { name: "home", open: async () => undefined, ready: ".discovery-hero" },
  { name: "games", open: (page) => page.getByRole("button", { name: "Games", exact: true }).first().click(), ready: ".game-grid" },
  {
    name: "upcoming",
    open: async (page, narrow) => {
      if (narrow) await page.getByRole("button", { name: "More", exact: true }).click();
      await page.getByRole(narrow ? "menuitem" : "button", { name: "Upcoming", exact: true }).click();
    },
    ready: ".jam-grid",
  },
];

mkdirSync(OUT, { recursive: true });
const server = await serveDist();
const browser = await launchBrowser();
try {
  for (const theme of ["light", "dark"]) {
    for (const size of SIZES) {
      for (const target of PAGES) {
        const { page } = await openPage(browser.context, `${server.origin}/`, {
          connect: CONNECTED,
          withCommandsNotYetBuilt: true,
          store: { frontPage: "served", discoveryQueue: null },
        });
        await page.clock.setFixedTime(new Date("2026-10-20T12:00:00Z"));
        await page.setViewportSize({ width: size.width, height: size.height });
        await page.emulateMedia({ colorScheme: theme, reducedMotion: "reduce" });
        await page.reload();
        await page.locator(".store-home").waitFor();
        await target.open(page, size.width < 800);
        await page.locator(target.ready).waitFor();
        await page.waitForFunction(() => [...document.images].every((image) => image.complete));
        await page.screenshot({ path: join(OUT, `${target.name}-${size.name}-${theme}.png`) });
        // The whole page in parts of two window heights, each small enough to look at.
        const height = await page.evaluate(() => document.documentElement.scrollHeight);
        for (let top = 0, part = 1; top < height; top += size.height * 2, part += 1) {
          const clip = { x: 0, y: top, width: size.width, height: Math.min(size.height * 2, height - top) };
          await page.screenshot({ path: join(OUT, `${target.name}-${size.name}-${theme}-part${part}.png`), fullPage: true, clip });
        }
        await page.close();
      }
    }
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`screenshots in ${OUT}`);
