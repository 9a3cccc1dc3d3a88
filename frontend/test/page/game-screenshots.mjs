// Takes screenshots of the game page for a person to look at: a paid, a free, an installed and a web
// game at the window's default and minimum sizes. Not a test: run it by hand,
//   node test/page/game-screenshots.mjs [OUT_DIR]
// after `npm run build`.

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { launchBrowser, openPage, serveDist, statusFixture } from "./harness.mjs";

const OUT = resolve(process.argv[2] ?? ".test-output/game-shots");
const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => {
  const status = statusFixture(state);
  if (state === "connected") status.library.target = "macos-arm64";
  return status;
});
const SIZES = [
  { name: "1180x800", width: 1180, height: 800 },
  { name: "760x560", width: 760, height: 560 },
];
const GAMES = [
  { name: "paid", game: "hollow" },
  { name: "free", game: "arena" },
  { name: "installed", game: "lantern" },
  { name: "web", game: "tiles" },
];

mkdirSync(OUT, { recursive: true });
const server = await serveDist();
const browser = await launchBrowser();
try {
  for (const size of SIZES) {
    for (const { name, game } of GAMES) {
      const { page } = await openPage(browser.context, `${server.origin}/`, {
        connect: CONNECTED,
        withCommandsNotYetBuilt: true,
        store: { frontPage: "served", discoveryQueue: null },
        game: { likes: { "game-hollow": 1284, "game-tiles": 12 } },
      });
      await page.clock.setFixedTime(new Date("2026-10-20T12:00:00Z"));
      await page.setViewportSize({ width: size.width, height: size.height });
      await page.emulateMedia({ reducedMotion: "reduce" });
      await page.reload();
      await page.locator(".store-home").waitFor();
      await page.evaluate((reference) => {
        window.__fake.pendingLink = { kind: "game", game: reference };
        window.__fake.emit("desktop-link");
      }, game);
      await page.locator(".game-page .comments").waitFor();
      await page.waitForFunction(() => [...document.images].every((image) => image.complete));
      await page.screenshot({ path: join(OUT, `game-${name}-${size.name}.png`) });
      await page.screenshot({ path: join(OUT, `game-${name}-${size.name}-full.png`), fullPage: true });
      await page.close();
    }
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`screenshots in ${OUT}`);
