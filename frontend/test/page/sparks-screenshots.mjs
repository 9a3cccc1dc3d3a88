// Takes screenshots of the sparks page, the payment dialog, its browser fallback and the purchase
// area of a paid game, for a person to look at. Not a test: run it by hand,
//   node test/page/sparks-screenshots.mjs [OUT_DIR]
// after `npm run build`.

import { resolve } from "node:path";
import { PLAYER, statusFixture } from "./harness.mjs";
import { shootPages } from "./shots.mjs";
import { installWallet, showPage } from "./sparks-world.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => {
  const status = statusFixture(state);
  if (state === "connected") status.library.target = "macos-arm64";
  return status;
});
const REVISION = statusFixture("connected").account.revision;
const scenario = { connect: CONNECTED, withCommandsNotYetBuilt: true, store: {} };

async function sparksPage(page) {
  await page.locator(".store-home").waitFor();
  await installWallet(page, { player: PLAYER.userId, revision: REVISION });
  await showPage(page, "sparks");
}

await shootPages(resolve(process.argv[2] ?? ".test-output/sparks-shots"), [
  { name: "sparks", scenario, open: sparksPage, ready: ".sparks-pack" },
  {
    name: "payment-dialog",
    scenario,
    open: async (page) => {
      await sparksPage(page);
      await page.getByRole("button", { name: "Buy 100 Sparks for $1.99" }).click();
    },
    ready: ".sparks-payment-loading",
  },
  {
    name: "payment-fallback",
    scenario,
    open: async (page) => {
      await sparksPage(page);
      await page.evaluate(() => window.__fake.rejectOnce("desktop_checkout_mount", "Window unavailable"));
      await page.getByRole("button", { name: "Buy 100 Sparks for $1.99" }).click();
    },
    ready: ".sparks-payment-fallback",
  },
  {
    name: "sparks-added",
    scenario,
    open: async (page) => {
      await sparksPage(page);
      await page.getByRole("button", { name: "Buy 100 Sparks for $1.99" }).click();
      await page.locator(".sparks-payment-loading").waitFor();
      await page.evaluate(() => window.__pay());
      await page.getByRole("heading", { name: "100 Sparks added" }).waitFor();
      await showPage(page, "home");
    },
    ready: ".notice-success",
  },
  {
    name: "game-purchase",
    scenario,
    open: async (page) => {
      await page.locator(".store-home").waitFor();
      await page.evaluate((player) => {
        window.__fake.reply("desktop_game_purchase", {
          playerId: player,
          gameId: "game-hollow",
          purchase: null,
          pending: false,
          owned: false,
          problem: null,
        });
        window.__fake.pendingLink = { kind: "game", game: "hollow" };
        window.__fake.emit("desktop-link");
      }, PLAYER.userId);
    },
    ready: ".sparks-purchase-area button.button-primary",
  },
]);
