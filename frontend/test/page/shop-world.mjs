// The item shop's world as the shop and page-state tests open it: connected on every channel, the
// store, game and shop commands answered over their fixtures, and the page's clock fixed.

import { openPage, statusFixture } from "./harness.mjs";

export const NOW = "2026-12-16T12:00:00Z";
export const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);

/** The front page in a new tab over the shop's world `shop` (test/fakes/fake-shop.ts). */
export async function openShopWorld(pages, shop = {}) {
  const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
    connect: CONNECTED,
    withCommandsNotYetBuilt: true,
    store: {},
    game: {},
    shop,
  });
  await opened.page.clock.setFixedTime(new Date(NOW));
  await opened.page.reload();
  return opened;
}
