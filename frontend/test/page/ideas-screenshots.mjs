// Takes screenshots of the ideas board for a person to look at: the home page's ideas row, the board,
// an idea with its claims and comments, and the post page, at the window's default and minimum sizes,
// in both themes. Not a test: run it by hand,
//   node test/page/ideas-screenshots.mjs [OUT_DIR]
// after `npm run build`.

import { resolve } from "node:path";
import { statusFixture } from "./harness.mjs";
import { shootPages } from "./shots.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) =>
  statusFixture(state),
);

const showBoard = async (page) => {
  await page.locator(".store-home").waitFor();
  await page.evaluate(() => {
    window.__fake.pendingLink = { kind: "page", page: "ideas" };
    window.__fake.emit("desktop-link");
  });
  await page.locator(".ideas-board .idea-tile").first().waitFor();
};

const target = (name, open, ready) => ({
  name: `ideas-${name}`,
  scenario: { connect: CONNECTED, store: {}, ideas: {} },
  open,
  ready,
});

await shootPages(resolve(process.argv[2] ?? ".test-output/ideas-shots"), [
  target("home-row", async (page) => page.locator(".ideas-row").scrollIntoViewIfNeeded(), ".ideas-row"),
  target("board", showBoard, ".ideas-board .idea-tile"),
  target(
    "idea",
    async (page) => {
      await showBoard(page);
      await page.getByRole("button", { name: "Open idea: Idea number 1" }).click();
    },
    ".idea-claims-rail",
  ),
  target(
    "post",
    async (page) => {
      await showBoard(page);
      await page.getByRole("button", { name: "Post an idea" }).click();
    },
    ".idea-form",
  ),
]);
