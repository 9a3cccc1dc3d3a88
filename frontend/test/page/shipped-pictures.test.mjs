import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, servePages, statusFixture } from "./harness.mjs";

const connected = () =>
  ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => statusFixture(state));

/** Opens a page the way a link from outside does. */
async function openLinked(page, name) {
  await page.evaluate((target) => {
    window.__fake.pendingLink = { kind: "page", page: target };
    window.__fake.emit("desktop-link");
  }, name);
}

/** Waits for the image under `selector` to arrive, and answers its natural width. */
const arrived = (page, selector) =>
  page
    .waitForFunction((wanted) => {
      const image = document.querySelector(wanted);
      return image?.complete && image.naturalWidth > 0 ? image.naturalWidth : false;
    }, selector)
    .then((handle) => handle.jsonValue());

describe("pictures the page ships for artwork paths", () => {
  const pages = servePages();

  it("shows a starter idea's picture and the mods' pictures without asking the native side for them", async () => {
    const { page, problems, violations } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connected(),
      store: {},
      ideas: {},
    });
    await page.locator(".store-home").waitFor();
    await openLinked(page, "ideas");
    assert.equal(await arrived(page, ".idea-tile-image img"), 800);
    await openLinked(page, "mods");
    await page.getByRole("region", { name: "All mods" }).waitFor();
    const mods = await page
      .locator("main img[src^='/mods/']")
      .evaluateAll((images) => images.map((image) => image.getAttribute("src")));
    assert.ok(mods.length > 0);
    for (const src of new Set(mods)) assert.ok((await arrived(page, `main img[src='${src}']`)) > 0, src);
    const artwork = await page.evaluate(() =>
      window.__fake.calls.filter((call) => call.command === "desktop_artwork").map((call) => call.args.path),
    );
    assert.deepEqual(
      artwork.filter((path) => path.startsWith("/ideas/") || path.startsWith("/mods/")),
      [],
    );
    assert.deepEqual(await violations(), []);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });
});
