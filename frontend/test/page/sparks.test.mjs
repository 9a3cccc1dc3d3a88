import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, PLAYER, servePages, statusFixture } from "./harness.mjs";
import { installWallet, sellGame, showPage } from "./sparks-world.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => {
  const status = statusFixture(state);
  if (state === "connected") status.library.target = "macos-arm64";
  return status;
});
const REVISION = statusFixture("connected").account.revision;

const callsOf = (page, command) =>
  page.evaluate(
    (name) => window.__fake.calls.filter((call) => call.command === name).map((call) => call.args),
    command,
  );

describe("sparks and money purchases", () => {
  const pages = servePages();
  const open = () =>
    openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: CONNECTED,
      withCommandsNotYetBuilt: true,
      store: {},
    });

  it("buys a pack: the payment dialog frames the view, and the credit shows as the notice off the sparks page", async () => {
    const { page, problems } = await open();
    await page.locator(".store-home").waitFor();
    await installWallet(page, { player: PLAYER.userId, revision: REVISION });
    await showPage(page, "sparks");
    await page.getByRole("heading", { name: "Sparks", exact: true }).waitFor();
    await page.getByText("250 Sparks").waitFor();
    await page.getByText("Staging: test payments only").waitFor();
    await page.getByRole("button", { name: "Buy 100 Sparks for $1.99" }).click();

    const dialog = page.getByRole("dialog", { name: "Secure payment" });
    await dialog.waitFor();
    await page.getByText("Opening secure payment…").waitFor();
    assert.deepEqual(await callsOf(page, "desktop_checkout_mount"), [{ id: 1 }]);
    // The body is where the desktop application puts the payment view: checkout::bounds of the window.
    const size = page.viewportSize();
    const f = Math.min(size.width - 64, 720);
    const body = await page.locator(".sparks-payment-body").boundingBox();
    assert.deepEqual([body.x, body.y, body.width, body.height].map(Math.round), [
      Math.round((size.width - f) / 2 + 1),
      88,
      f - 2,
      size.height - 121,
    ]);
    await page.getByRole("heading", { name: "Finish your payment" }).waitFor();

    await page.evaluate(() => window.__pay());
    await dialog.waitFor({ state: "detached" });
    await page.getByRole("heading", { name: "100 Sparks added" }).waitFor();
    await page.getByText("350 Sparks").waitFor();
    assert.equal(
      await page.getByText("100 Sparks added. Your purchase is complete.").count(),
      0,
      "never on the sparks page",
    );

    await showPage(page, "account");
    const block = page.locator(".sparks-balance-block");
    await block.getByRole("heading", { name: "Sparks balance" }).waitFor();
    await block.getByText("350 Sparks").waitFor();
    await showPage(page, "home");
    await page.getByText("100 Sparks added. Your purchase is complete.").waitFor();
    await page.getByRole("link", { name: "Buy another pack" }).click();
    await page.getByRole("heading", { name: "Sparks", exact: true }).waitFor();
    // A settled purchase is acknowledged before the next one starts.
    await page.getByRole("button", { name: "Buy 1,200 Sparks for $19.99" }).click();
    await page.getByRole("dialog", { name: "Secure payment" }).waitFor();
    const actions = (await callsOf(page, "desktop_sparks"))
      .map((args) => args.action.kind)
      .filter((kind) => kind !== "read");
    assert.deepEqual(actions, ["buy", "finish", "buy"]);
    assert.deepEqual(problems.errors, []);
  });

  it("shows the balance on the header's Sparks button from the first read on, and follows a credit", async () => {
    const { page, problems } = await open();
    await page.locator(".store-home").waitFor();
    const header = page.locator(".shell-header");
    const button = header.getByRole("button", { name: "Sparks balance: 250 Sparks" });
    await button.waitFor();
    assert.equal(await button.locator(".sparks-amount").textContent(), "250");
    await installWallet(page, { player: PLAYER.userId, revision: REVISION });
    await button.click();
    await page.getByRole("button", { name: "Buy 100 Sparks for $1.99" }).click();
    await page.getByRole("dialog", { name: "Secure payment" }).waitFor();
    await page.evaluate(() => window.__pay());
    await header.getByRole("button", { name: "Sparks balance: 350 Sparks" }).waitFor();
    assert.equal(await header.locator(".sparks-button").getAttribute("aria-current"), "page");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("closes a payment view of an older account revision without showing it, and falls back to the browser", async () => {
    const { page, problems } = await open();
    await page.locator(".store-home").waitFor();
    await page.evaluate(
      ([player, revision]) => {
        window.__fake.reply("desktop_checkout_close", null);
        window.__fake.rejectOnce("desktop_checkout_mount", "Window unavailable");
        window.__fake.rejectOnce("desktop_checkout_browser", "Could not open your browser");
        window.__fake.reply("desktop_checkout_browser", null);
        window.__fake.emit("desktop-checkout", {
          id: 4,
          playerId: player,
          accountRevision: revision - 1,
          orderId: "spo_9",
          browserRequired: false,
        });
      },
      [PLAYER.userId, REVISION],
    );
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_checkout_close"));
    assert.deepEqual(await callsOf(page, "desktop_checkout_close"), [{ id: 4 }]);
    assert.equal(await page.getByRole("dialog").count(), 0);

    await page.evaluate(
      ([player, revision]) => {
        window.__fake.emit("desktop-checkout", {
          id: 5,
          playerId: player,
          accountRevision: revision,
          orderId: "gpu_1",
          browserRequired: false,
        });
      },
      [PLAYER.userId, REVISION],
    );
    await page.getByText("Secure payment couldn’t open here.").waitFor();
    await page.getByRole("button", { name: "Continue payment" }).click();
    await page.getByText("Could not open your browser. Please try again.").waitFor();
    await page.getByRole("button", { name: "Continue payment" }).click();
    await page.waitForFunction(
      () => window.__fake.calls.filter((call) => call.command === "desktop_checkout_browser").length === 2,
    );

    await page.evaluate(
      ([player, revision]) => {
        window.__fake.emit("desktop-checkout", {
          id: 5,
          playerId: player,
          accountRevision: revision,
          orderId: "gpu_1",
          browserRequired: true,
        });
      },
      [PLAYER.userId, REVISION],
    );
    await page.getByText("Your payment provider needs a browser to finish this step.").waitFor();
    await page.keyboard.press("Escape");
    await page.waitForFunction(
      () => window.__fake.calls.filter((call) => call.command === "desktop_checkout_close").length === 2,
    );
    assert.deepEqual((await callsOf(page, "desktop_checkout_close")).at(-1), { id: 5 });
    assert.deepEqual(problems.errors, []);
  });

  it("buys a paid game from its page: the purchase waits for its payment, then the game is owned and offers to install", async () => {
    const { page, problems } = await open();
    await page.locator(".store-home").waitFor();
    await sellGame(page, { player: PLAYER.userId, revision: REVISION, gameId: "game-hollow", amountMinor: 649 });
    await page.evaluate(() => {
      window.__fake.pendingLink = { kind: "game", game: "hollow" };
      window.__fake.emit("desktop-link");
    });
    const area = page.locator(".sparks-purchase-area");
    await area.getByRole("button", { name: "Buy $6.49" }).click();
    await page.getByRole("dialog", { name: "Secure payment" }).waitFor();
    await area.getByText("Your purchase is saved. We’ll confirm here when your game is ready.").waitFor();
    await area.getByRole("button", { name: "Continue payment" }).waitFor();
    await page.evaluate(() => window.__paid());
    const box = page.locator(".game-action-box");
    await box.getByRole("button", { name: "Install game" }).waitFor();
    assert.equal(await box.locator(".game-action-status").textContent(), "In your library");
    assert.equal(await page.locator(".sparks-purchase-area").count(), 0);
    const actions = (await callsOf(page, "desktop_game_purchase")).map((args) => args.action.kind);
    assert.deepEqual(actions.slice(0, 2), ["read", "buy"]);
    assert.equal(actions.at(-1), "read", "the closed view of this purchase reads again");
    // Back on the page later, the owned game goes straight to installing.
    await page.getByRole("button", { name: "Orlume Games home" }).click();
    await page.locator(".store-home").waitFor();
    await page.evaluate(() => {
      window.__fake.pendingLink = { kind: "game", game: "hollow" };
      window.__fake.emit("desktop-link");
    });
    await box.getByRole("button", { name: "Install game" }).waitFor();
    assert.deepEqual(problems.errors, []);
  });

  it("drops a purchase read in flight when the account changes, so its answer never lands", async () => {
    const { page, problems } = await open();
    await page.locator(".store-home").waitFor();
    await sellGame(page, { player: PLAYER.userId, revision: REVISION, gameId: "game-farm", amountMinor: 399 });
    // The first read answers only when the test lets it, and says the player owns the game.
    await page.evaluate((player) => {
      window.__fake.scriptOnce(
        "desktop_game_purchase",
        () =>
          new Promise((resolve) => {
            window.__answerHeld = () =>
              resolve({
                playerId: player,
                gameId: "game-farm",
                purchase: null,
                pending: false,
                owned: true,
                problem: null,
              });
          }),
      );
      window.__fake.pendingLink = { kind: "game", game: "farm" };
      window.__fake.emit("desktop-link");
    }, PLAYER.userId);
    const area = page.locator(".sparks-purchase-area");
    await area.getByRole("button", { name: "Checking purchase…" }).waitFor();
    const changed = statusFixture("connected");
    changed.library.target = "macos-arm64";
    changed.account.revision = REVISION + 1;
    await page.evaluate((status) => window.__fake.status(status), changed);
    // The new account's read is not held back by the old one, and the old answer lands nowhere.
    await area.getByRole("button", { name: "Buy $3.99" }).waitFor();
    await page.evaluate(() => window.__answerHeld());
    await page.evaluate(() => new Promise((done) => setTimeout(done, 50)));
    assert.equal(await page.locator(".sparks-purchase-owned").count(), 0);
    await area.getByRole("button", { name: "Buy $3.99" }).waitFor();
    assert.deepEqual(problems.errors, []);
  });
});
