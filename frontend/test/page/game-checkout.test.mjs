import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { purchasePrompt } from "./fixture-records.mjs";
import { openPage, PLAYER, statusFixture, servePages, untilOnPausedClock as until } from "./harness.mjs";

const START = new Date("2026-03-01T10:00:00Z").getTime();

const prompt = (fields = {}) => purchasePrompt({ version: 2, expiresAt: "2026-12-31T23:59:59Z", ...fields });

const checkoutState = (revision, fields) => ({
  state: "game_checkout",
  checkout: { revision, prompt: prompt(fields) },
});

/** The main page, connected with a prompt pushed, on a paused clock; the wallet allows buying. */
async function openWithPrompt(browser, origin, fields, answer) {
  const connect = [...["web_games", "connecting", "connected", "social"].map(statusFixture), checkoutState(1, fields)];
  const opened = await openPage(browser.context, `${origin}/`, { connect });
  await opened.page.evaluate(
    ([reply]) => {
      window.__fake.reply("desktop_sparks", {
        playerId: reply.player,
        catalog: { sandbox: true, packs: [], canPurchaseSparks: true, purchaseBlockReason: "" },
      });
      window.__fake.reply("desktop_game_checkout", reply.answer);
    },
    [{ player: PLAYER.userId, answer }],
  );
  const checkouts = async () => (await opened.calls()).filter((call) => call.command === "desktop_game_checkout");
  return { ...opened, checkouts };
}

describe("a running game's purchase prompt in the main page", () => {
  const pages = servePages();
  before(async () => {
    await pages.browser.context.clock.install({ time: START });
    await pages.browser.context.clock.pauseAt(START + 1_000);
  });

  it("arms its confirm 700 ms after it shows, then buys and shows the outcome", async () => {
    const purchased = { revision: 2, prompt: prompt({ state: "purchased", decided: true, balance: 235 }) };
    const { page, checkouts, problems } = await openWithPrompt(pages.browser, pages.server.origin, {}, purchased);
    const dialog = page.getByRole("dialog", { name: "Lamp oil" });
    await until(page, () => dialog.isVisible(), "the prompt");
    const confirm = dialog.getByRole("button", { name: "Confirm purchase" });
    assert.equal(await confirm.isDisabled(), true, "not armed yet");
    assert.equal(await dialog.getByRole("img", { name: "Orlume" }).count(), 0, "no logo in the main page's form");
    await page.clock.runFor(700);
    await until(page, async () => !(await confirm.isDisabled()), "the armed confirm");
    await confirm.click();
    await until(page, async () => (await checkouts()).length === 1, "the confirm");
    assert.deepEqual((await checkouts())[0].args, {
      playerId: PLAYER.userId,
      action: { kind: "confirm", promptId: "prompt-1", version: 2 },
    });
    await until(page, () => dialog.getByText("Purchase complete").isVisible(), "the outcome");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("checks a pending purchase every 2 s, twelve times, then says it is slow", async () => {
    const pending = { revision: 1, prompt: prompt({ state: "pending", decided: true }) };
    const { page, checkouts } = await openWithPrompt(
      pages.browser,
      pages.server.origin,
      { state: "pending", decided: true },
      pending,
    );
    const dialog = page.getByRole("dialog", { name: "Lamp oil" });
    await until(page, () => dialog.isVisible(), "the prompt");
    assert.equal(await dialog.getByRole("status").textContent(), "Confirming your purchase. Don’t buy again.");
    for (let check = 1; check <= 13; check += 1) {
      await page.clock.runFor(2_000);
      await until(page, async () => (await checkouts()).length === Math.min(check, 12), `check ${check}`);
    }
    assert.ok((await checkouts()).every((call) => call.args.action.kind === "check"));
    await until(
      page,
      async () => (await dialog.getByRole("status").textContent()).startsWith("This is taking longer"),
      "the slow text",
    );
    await page.close();
  });

  // "Get Sparks" on a prompt the player cannot afford cancels it first, as the dialog's one request:
  // while the cancel runs nothing else can be pressed or sent, and the sparks page opens only when
  // the cancel went through.
  const getSparksCases = [
    { outcome: "answered", settle: (held) => held.resolve({ revision: 2, prompt: null }), opensSparks: true },
    { outcome: "refused", settle: (held) => held.reject("unavailable"), opensSparks: false },
  ];
  for (const { outcome, settle, opensSparks } of getSparksCases) {
    it(`holds "Get Sparks" while its cancel runs; a cancel ${outcome} ${opensSparks ? "opens" : "leaves"} the sparks page`, async () => {
      const { page, checkouts, problems } = await openWithPrompt(
        pages.browser,
        pages.server.origin,
        { balance: 10 },
        null,
      );
      const dialog = page.getByRole("dialog", { name: "Lamp oil" });
      await until(page, () => dialog.isVisible(), "the prompt");
      const getSparks = dialog.getByRole("button", { name: "Get Sparks" });
      const cancel = dialog.getByRole("button", { name: "Cancel" });
      await page.clock.runFor(700);
      await until(page, async () => !(await getSparks.isDisabled()), "the armed Get Sparks");
      await page.evaluate(() => {
        window.__heldCancel = window.__fake.hold("desktop_game_checkout");
      });
      await getSparks.click();
      await until(page, async () => (await checkouts()).length === 1, "the cancel");
      assert.deepEqual((await checkouts())[0].args.action, { kind: "cancel", promptId: "prompt-1" });
      assert.equal(await getSparks.isDisabled(), true, "Get Sparks while the cancel runs");
      assert.equal(await cancel.isDisabled(), true, "Cancel while the cancel runs");
      // A press that reaches the button anyway sends nothing more.
      await getSparks.dispatchEvent("pointerdown");
      await getSparks.dispatchEvent("click");
      await page.keyboard.press("Escape");
      await page.clock.runFor(100);
      assert.equal((await checkouts()).length, 1, "one request at a time");
      assert.equal(
        await page.getByRole("heading", { name: "Sparks", exact: true }).count(),
        0,
        "no sparks page before the answer",
      );

      await page.evaluate(`window.__heldCancel.then(${settle.toString()})`);
      if (opensSparks) {
        await until(
          page,
          () => page.getByRole("heading", { name: "Sparks", exact: true }).isVisible(),
          "the sparks page",
        );
      } else {
        await until(page, () => dialog.getByRole("alert").isVisible(), "the refusal");
        assert.equal(await dialog.getByRole("alert").textContent(), "Couldn’t reach Orlume. Try again.");
        assert.equal(await getSparks.isDisabled(), false, "Get Sparks again after the refusal");
        assert.equal(await page.getByRole("heading", { name: "Sparks", exact: true }).count(), 0, "no sparks page");
      }
      assert.deepEqual(problems.errors, []);
      await page.close();
    });
  }

  // One spending rule for the prompt and the item shop: only a wallet that says so blocks buying.
  const walletCases = [
    { why: "while the wallet is still being read", wallet: "held", blocked: false },
    { why: "after the wallet read failed", wallet: "fails", blocked: false },
    {
      why: "when the account may not buy sparks",
      wallet: { canPurchaseSparks: false, purchaseBlockReason: "age_required" },
      blocked: true,
    },
    {
      why: "when the account may buy sparks, whatever reason it carries",
      wallet: { canPurchaseSparks: true, purchaseBlockReason: "age_required" },
      blocked: false,
    },
  ];
  for (const { why, wallet, blocked } of walletCases) {
    it(`${blocked ? "blocks" : "offers"} the purchase ${why}`, async () => {
      const connect = [...["web_games", "connecting", "connected", "social"].map(statusFixture), checkoutState(1, {})];
      const { page, problems } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
        connect,
        argument: { wallet, player: PLAYER.userId },
        prepare: ({ wallet: answer, player }) => {
          if (answer === "held") window.__fake.script("desktop_sparks", () => new Promise(() => undefined));
          else if (answer === "fails") window.__fake.reject("desktop_sparks", "unavailable");
          else
            window.__fake.reply("desktop_sparks", {
              playerId: player,
              catalog: { sandbox: true, packs: [], ...answer },
            });
        },
      });
      const dialog = page.getByRole("dialog", { name: "Lamp oil" });
      await until(page, () => dialog.isVisible(), "the prompt");
      const unavailable = dialog.getByText("Purchases are unavailable");
      if (!blocked) assert.equal(await unavailable.count(), 0, "nothing said before the wallet answers");
      await page.clock.runFor(700);
      const confirm = dialog.getByRole("button", { name: "Confirm purchase" });
      if (blocked) {
        await until(page, () => unavailable.isVisible(), "the eligibility block");
        assert.equal(await confirm.isDisabled(), true);
      } else {
        await until(page, async () => !(await confirm.isDisabled()), "the armed confirm");
        assert.equal(await unavailable.count(), 0);
      }
      assert.deepEqual(problems.errors, []);
      await page.close();
    });
  }

  it("shows no prompt of another player", async () => {
    const { page } = await openWithPrompt(pages.browser, pages.server.origin, { playerId: "someone-else" }, null);
    await page.getByRole("navigation").first().waitFor();
    await page.clock.runFor(100);
    assert.equal(await page.getByRole("dialog", { name: "Lamp oil" }).count(), 0);
    await page.close();
  });
});
