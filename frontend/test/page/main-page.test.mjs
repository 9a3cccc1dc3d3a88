import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, PLAYER, statusFixture, servePages } from "./harness.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);

describe("the built main page", () => {
  const pages = servePages();

  it("boots under the policy with no violation and no console error, and connects once with a status channel", async () => {
    const { page, problems, violations, calls } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: CONNECTED,
    });
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    assert.equal(await page.locator(".shell").getAttribute("data-connection"), "connected");
    assert.equal(await page.locator("html").getAttribute("data-theme"), "light");
    assert.equal(await page.title(), "Orlume Games");
    const connects = (await calls()).filter((call) => call.command === "desktop_connect");
    assert.equal(connects.length, 1);
    assert.match(connects[0].args.onStatus, /^__CHANNEL__:\d+$/);
    assert.deepEqual(await violations(), []);
    assert.deepEqual(problems.console, []);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows the disconnected notice and connects again with a new channel on Reconnect", async () => {
    const { page, problems, calls } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: [statusFixture("connecting"), statusFixture("disconnected")],
    });
    await page.getByRole("button", { name: "Reconnect" }).click();
    await page.waitForFunction(
      () => window.__fake.calls.filter((call) => call.command === "desktop_connect").length === 2,
    );
    const channels = (await calls())
      .filter((call) => call.command === "desktop_connect")
      .map((call) => call.args.onStatus);
    assert.notEqual(channels[0], channels[1]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows the start notice when desktop_connect fails", async () => {
    const { page } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connectRejection: "Orlume could not connect. Try again.",
    });
    await page.getByRole("alert").waitFor();
    assert.match(
      await page.getByRole("alert").textContent(),
      /^Could not connect to Orlume Games\. Try reconnecting below\./,
    );
    await page.close();
  });

  it("refuses a fetch to any origin, its own included, while commands still reach the native side", async () => {
    const { page, violations, calls } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: CONNECTED,
    });
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    const fetched = await page.evaluate(() =>
      fetch("/index.html").then(
        () => "loaded",
        () => "refused",
      ),
    );
    assert.equal(fetched, "refused");
    assert.ok((await violations()).some((violation) => violation.startsWith("connect-src")));
    const invoked = await page.evaluate(() => window.__ORLUME__.invoke("desktop_game_link", { game: "sky" }));
    assert.equal(invoked, null);
    assert.ok((await calls()).some((call) => call.command === "desktop_game_link"));
    await page.close();
  });
});
