// Takes screenshots of the library (grid, list and a game), downloads and settings pages over a demo
// library with a game in each state. Not a test: run it by hand,
//   node test/page/library-screenshots.mjs [OUT_DIR]
// after `npm run build`.

import { resolve } from "node:path";
import { DEMO_WORLD, demoLibrary } from "./library-demo.mjs";
import { connectedWith } from "./library-states.mjs";
import { shootPages } from "./shots.mjs";

const scenario = { connect: connectedWith(demoLibrary()), withCommandsNotYetBuilt: true, library: DEMO_WORLD };
// The view switch is remembered: a list view of an earlier shot would stay without "Grid view".
const inLibrary = (button) => async (page) => {
  await page
    .getByRole("navigation", { name: "Main navigation" })
    .getByRole("button", { name: "Library", exact: true })
    .click();
  await page.getByRole("button", { name: button }).click();
};

await shootPages(resolve(process.argv[2] ?? ".test-output/shots"), [
  { name: "library", scenario, open: inLibrary("Grid view"), ready: ".library-grid" },
  { name: "library-list", scenario, open: inLibrary("List view"), ready: ".library-list" },
  { name: "library-game", scenario, open: inLibrary("View Tide Tiles"), ready: ".library-game" },
  {
    name: "downloads",
    scenario,
    open: (page) => page.getByRole("button", { name: /^Downloads/ }).click(),
    ready: ".library-download-list",
  },
  {
    name: "settings",
    scenario,
    open: async (page) => {
      await page.getByRole("button", { name: /^Account menu/ }).click();
      await page.getByRole("menuitem", { name: "Settings" }).click();
    },
    ready: "#settings-computer",
  },
]);
