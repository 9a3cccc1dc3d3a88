// Takes screenshots of the game page for a person to look at: a paid, a free, an installed and a web
// game at the window's default and minimum sizes, in both themes. Not a test: run it by hand,
//   node test/page/game-screenshots.mjs [OUT_DIR]
// after `npm run build`.

import { resolve } from "node:path";
import { statusFixture } from "./harness.mjs";
import { shootPages } from "./shots.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => {
  const status = statusFixture(state);
  if (state === "connected") status.library.target = "macos-arm64";
  return status;
});

const target = (name, game) => ({
  name: `game-${name}`,
  scenario: {
    connect: CONNECTED,
    withCommandsNotYetBuilt: true,
    store: { frontPage: "served", discoveryQueue: null },
    game: { likes: { "game-hollow": 1284, "game-tiles": 12 } },
  },
  open: async (page) => {
    await page.locator(".store-home").waitFor();
    await page.evaluate((reference) => {
      window.__fake.pendingLink = { kind: "game", game: reference };
      window.__fake.emit("desktop-link");
    }, game);
  },
  ready: ".game-page .comments",
});

await shootPages(resolve(process.argv[2] ?? ".test-output/game-shots"), [
  target("paid", "hollow"),
  target("free", "arena"),
  target("installed", "lantern"),
  target("web", "tiles"),
]);
