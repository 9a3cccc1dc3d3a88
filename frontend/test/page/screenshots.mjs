// Takes screenshots of the store pages for a person to look at: home, the games index and the upcoming
// page at the window's default and minimum sizes, in both themes. Not a test: run it by hand,
//   node test/page/screenshots.mjs [OUT_DIR]
// after `npm run build`.

import { resolve } from "node:path";
import { statusFixture } from "./harness.mjs";
import { shootPages } from "./shots.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);
const scenario = {
  connect: CONNECTED,
  withCommandsNotYetBuilt: true,
  store: { frontPage: "served", discoveryQueue: null },
};
const home = (page) => page.locator(".store-home").waitFor();

await shootPages(resolve(process.argv[2] ?? ".test-output/shots"), [
  { name: "home", scenario, open: home, ready: ".store-discovery-hero" },
  {
    name: "games",
    scenario,
    open: async (page) => {
      await home(page);
      await page.getByRole("button", { name: "Games", exact: true }).first().click();
    },
    ready: ".store-game-grid",
  },
  {
    name: "upcoming",
    scenario,
    open: async (page, narrow) => {
      await home(page);
      if (narrow) await page.getByRole("button", { name: "More", exact: true }).click();
      await page.getByRole(narrow ? "menuitem" : "button", { name: "Upcoming", exact: true }).click();
    },
    ready: ".store-jam-grid",
  },
]);
