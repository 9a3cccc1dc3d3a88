// The screens that show Sparks show the world's amounts, on screen as in their labels: one table, in one
// page of the shop world (a balance of 250; Hint Pack at 60, Brass Lantern at 250 down from 300, the
// Night Shift bundle at 200 down from 240). The last row buys, so the rows before it read the world
// untouched.

import assert from "node:assert/strict";
import { onePageTable, toGame, toPage } from "./one-page-table.mjs";

const texts = (locator) => locator.evaluateAll((all) => all.map((element) => element.textContent.trim()));

/** Opens Hint Pack from the shop and asks for its quote; answers its dialog. */
async function quoteHintPack(page) {
  await toPage(page, "shop");
  await page.locator("#main-content").getByRole("button", { name: "Hint Pack", exact: true }).click();
  const dialog = page.getByRole("dialog", { name: "Hint Pack" });
  await dialog.getByRole("button", { name: "Buy Hint Pack for 60 Sparks" }).click();
  await dialog.getByText("Review your item and price before confirming.").waitFor();
  return dialog;
}

/** Each row: the screen, how to reach it, and its amounts as the player reads them. */
const SCREENS = [
  {
    screen: "the header's balance",
    reach: () => undefined,
    read: async (page) => {
      const button = page.getByRole("banner").locator(".sparks-button");
      await button.getByText("250").waitFor();
      return {
        shown: await button.locator(".sparks-amount").textContent(),
        label: await button.getAttribute("aria-label"),
      };
    },
    amounts: { shown: "250", label: "Sparks balance: 250 Sparks" },
  },
  {
    screen: "the sparks page's balance",
    reach: (page) => toPage(page, "sparks"),
    read: async (page) => {
      const block = page.getByRole("region", { name: "Your balance" }).locator(".sparks-amount");
      await page.waitForFunction(() =>
        /\d/.test(document.querySelector(".sparks-balance .sparks-amount")?.textContent ?? ""),
      );
      return { balance: await block.textContent() };
    },
    amounts: { balance: "250 Sparks" },
  },
  {
    screen: "the shop's cards",
    reach: async (page) => {
      await toPage(page, "shop");
      await page.getByRole("heading", { name: "Shop", exact: true }).waitFor();
    },
    read: async (page) => {
      const card = (id) => page.locator(`#main-content [data-item='${id}']`).first();
      await card("hints").locator(".shop-amount").waitFor();
      return {
        hints: await card("hints").locator(".shop-amount").textContent(),
        lantern: await card("lantern").locator(".shop-amount").textContent(),
        lanternWas: await card("lantern").locator(".shop-sparks-was").textContent(),
      };
    },
    amounts: { hints: "60 Sparks", lantern: "250 Sparks", lanternWas: "300 Sparks" },
  },
  {
    screen: "the purchase dialog's quote",
    reach: quoteHintPack,
    read: async (page) => {
      const facts = page.getByRole("dialog", { name: "Hint Pack" }).locator(".shop-purchase-facts");
      const [terms, values] = [await texts(facts.locator("dt")), await texts(facts.locator("dd"))];
      await page.keyboard.press("Escape");
      return Object.fromEntries(terms.map((term, index) => [term, values[index]]));
    },
    amounts: { Price: "60 Sparks", "Your balance": "250 Sparks", "After purchase": "190 Sparks" },
  },
  {
    screen: "a bundle's card at the player's price",
    reach: async (page) => {
      await toPage(page, "shop");
      await page.getByRole("heading", { name: "Shop", exact: true }).waitFor();
      await toGame(page, "game-lantern");
      await page
        .getByRole("region", { name: "Content for this game" })
        .getByRole("button", { name: "Browse all" })
        .click();
    },
    read: async (page) => {
      const bundle = page.locator("#main-content [data-bundle='night-shift']");
      await bundle.locator(".shop-amount").waitFor();
      return {
        price: await bundle.locator(".shop-amount").first().textContent(),
        buy: await bundle.getByRole("button", { name: /^Buy Night Shift/ }).getAttribute("aria-label"),
      };
    },
    amounts: { price: "200 Sparks", buy: "Buy Night Shift for 200 Sparks" },
  },
  {
    screen: "the header's balance once a purchase completes",
    reach: async (page) => {
      const dialog = await quoteHintPack(page);
      await dialog.getByRole("button", { name: "Buy for 60 Sparks" }).click();
      await dialog.getByText("Purchase complete").waitFor();
    },
    read: async (page) => {
      const button = page.getByRole("banner").locator(".sparks-button");
      // The page reads the wallet again once the purchase completes, with no focus change to prompt
      // it: a header still at 250 after a while fails below, naming what it shows.
      await page
        .waitForFunction(
          () => document.querySelector("header .sparks-button .sparks-amount")?.textContent !== "250",
          null,
          { timeout: 3000 },
        )
        .catch(() => undefined);
      const amounts = {
        shown: await button.locator(".sparks-amount").textContent(),
        label: await button.getAttribute("aria-label"),
      };
      await page.getByRole("dialog", { name: "Hint Pack" }).getByRole("button", { name: "Done" }).click();
      return amounts;
    },
    amounts: { shown: "190", label: "Sparks balance: 190 Sparks" },
  },
];

onePageTable("the screens that show Sparks show the world's amounts", SCREENS, {
  name: (row) => row.screen,
  async run(page, row) {
    await row.reach(page);
    assert.deepEqual(await row.read(page), row.amounts);
  },
});
