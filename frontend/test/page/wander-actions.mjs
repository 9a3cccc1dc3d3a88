// The player's actions a wandering walk chooses from: each offered only where a player could take it
// (a click on the page needs no dialog over it, a purchase needs the purchase dialog; Back, Forward, a
// link from outside and the palette reach the page under its dialog), each telling the walk
// what it did to the page stack ("push", "back", "forward" or "stay") and to the page's dialog (an
// action that `leaves` may leave the page under its dialog). An
// action's weight (1 unless given) makes it likelier among those offered, so walks reach the shop's
// dialogs and purchases, not only the links.

import { PLAYER } from "./harness.mjs";
import { accountReporter } from "./one-page-table.mjs";
import { pageDialogs } from "./wander-view.mjs";

const SIZES = [
  { width: 1180, height: 800 },
  { width: 760, height: 560 },
  { width: 1440, height: 900 },
];
const WORDS = ["lantern", "e", "orbit", "coat"];
// Each query's first row is a game or a category, so Enter opens a page.
const PALETTE_QUERIES = ["reef", "racing", "orbit drift"];

// Links the desktop application may hand over at any moment, each a page of its own; the shop and a
// game with items come up most, so walks reach the purchases.
const OUTSIDE_LINKS = [
  { kind: "page", page: "shop" },
  { kind: "game", game: "lantern" },
  { kind: "page", page: "games" },
  { kind: "page", page: "shop" },
  { kind: "page", page: "library" },
  { kind: "game", game: "lantern" },
];

/** The purchase dialog's Buy that asks for a quote, the quote's Buy that accepts it, and the end screens. */
const QUOTE = /^Buy .+ for \d[\d,]* Sparks$/;
const CONFIRM = /^Buy for \d[\d,]* Sparks$/;
const SETTLED = /^(Purchase complete|Purchase couldn’t be completed|Not enough Sparks|This offer ended)$/;

const nothingOpen = (view) => view.dialogs.length === 0;
const noAppDialog = (view) => view.dialogs.every((dialog) => !dialog.app);
const pageDialogOpen = (view) => pageDialogs(view).length > 0;
/** A button of the page's dialog, when it is the only dialog open (nothing of the app's above it). */
const dialogButton = (view, pattern) =>
  view.dialogs.length === 1 && pageDialogOpen(view) ? view.dialogButtons.find((name) => pattern.test(name)) : undefined;
const openDialog = (page) => page.locator("dialog[open]").last();

const account = accountReporter();

export const ACTIONS = [
  {
    name: "follows a main navigation link",
    weight: 3,
    offered: (view) => nothingOpen(view) && view.nav.length > 0,
    async act(page, view, pick) {
      const label = pick(view.nav);
      await page
        .getByRole("navigation", { name: "Main navigation" })
        .getByRole("button", { name: label, exact: true })
        .click();
      return { stack: "push", detail: label };
    },
  },
  {
    name: "opens a game from its card",
    offered: (view) => nothingOpen(view) && view.games.length > 0,
    async act(page, view, pick) {
      const name = pick(view.games.slice(0, 8));
      await page.locator("#main-content").getByRole("button", { name, exact: true }).first().click();
      return { stack: "push", detail: name };
    },
  },
  {
    name: "opens a game's shop",
    weight: 3,
    offered: (view) => nothingOpen(view) && view.browseShop,
    async act(page) {
      await page
        .getByRole("region", { name: "Content for this game" })
        .getByRole("button", { name: /^(Browse all|Open Game Shop)$/ })
        .click();
      return { stack: "push" };
    },
  },
  // Back and Forward work under any dialog: leaving a page closes its dialogs, whatever the road. Alt
  // and the arrows belong to a text field while one has the focus.
  {
    name: "goes back with Alt+Left",
    leaves: true,
    offered: (view) => !view.typing,
    async act(page) {
      await page.keyboard.press("Alt+ArrowLeft");
      return { stack: "back" };
    },
  },
  {
    name: "goes forward with Alt+Right",
    leaves: true,
    offered: (view) => !view.typing,
    async act(page) {
      await page.keyboard.press("Alt+ArrowRight");
      return { stack: "forward" };
    },
  },
  {
    name: "goes back with the mouse's back button",
    leaves: true,
    offered: () => true,
    async act(page) {
      await page.evaluate(() => window.dispatchEvent(new MouseEvent("mouseup", { button: 3 })));
      return { stack: "back" };
    },
  },
  {
    name: "follows a link from outside",
    weight: 2,
    leaves: true,
    offered: () => true,
    async act(page, view, pick) {
      const link = pick(OUTSIDE_LINKS);
      await page.evaluate((pending) => {
        window.__fake.pendingLink = pending;
        window.__fake.emit("desktop-link");
      }, link);
      return { stack: "push", detail: JSON.stringify(link) };
    },
  },
  // The palette opens over a page's dialog too (from the keyboard; the header is behind the dialog).
  {
    name: "opens a page from the palette",
    leaves: true,
    offered: noAppDialog,
    async act(page, view, pick) {
      const query = pick(PALETTE_QUERIES);
      await page.keyboard.press("Control+k");
      const field = page.getByRole("combobox", { name: "Search games, categories and pages" });
      await field.fill(query);
      await page.locator(".palette-results [aria-selected=true][data-kind]:not([data-kind=ask])").waitFor();
      await field.press("Enter");
      return { stack: "push", detail: query };
    },
  },
  {
    name: "opens the palette and leaves it",
    offered: noAppDialog,
    async act(page, view) {
      if (nothingOpen(view)) await page.getByRole("button", { name: "Search games" }).click();
      else await page.keyboard.press("Control+k");
      const palette = page.getByRole("dialog", { name: "Search Orlume Games" });
      await palette.waitFor();
      // The first Escape clears what was typed at the last opening, if anything; the next one closes.
      await page.keyboard.press("Escape");
      if (await palette.isVisible()) await page.keyboard.press("Escape");
      return { stack: "stay" };
    },
  },
  {
    name: "types a search",
    weight: 2,
    offered: (view) => nothingOpen(view) && view.searches.length > 0,
    async act(page, view, pick) {
      const name = pick(view.searches);
      const word = pick(WORDS);
      await page.locator("#main-content").getByRole("searchbox", { name, exact: true }).first().fill(word);
      return { stack: "stay", kept: { [`search:${name}`]: word }, detail: `${name}: ${word}` };
    },
  },
  {
    name: "chooses an option",
    weight: 2,
    offered: (view) => nothingOpen(view) && view.selects.some((select) => select.options.length > 1),
    async act(page, view, pick) {
      const select = pick(view.selects.filter((one) => one.options.length > 1));
      const value = pick(select.options);
      await page.locator("#main-content").getByRole("combobox", { name: select.name, exact: true }).selectOption(value);
      return { stack: "stay", kept: { [`select:${select.name}`]: value }, detail: `${select.name}: ${value}` };
    },
  },
  {
    name: "opens a shop product",
    weight: 6,
    offered: (view) => nothingOpen(view) && view.items.length > 0,
    async act(page, view, pick) {
      const name = pick(view.items);
      await page.locator("#main-content .shop-card-name", { hasText: name }).first().click();
      await page.getByRole("dialog", { name }).waitFor();
      return { stack: "stay", opened: name, detail: name };
    },
  },
  {
    name: "asks for a purchase's quote",
    weight: 10,
    offered: (view) => dialogButton(view, QUOTE) !== undefined,
    async act(page, view) {
      const name = dialogButton(view, QUOTE);
      await openDialog(page).getByRole("button", { name, exact: true }).click();
      return { stack: "stay", detail: name };
    },
  },
  {
    name: "confirms a purchase",
    weight: 16,
    offered: (view) => dialogButton(view, CONFIRM) !== undefined,
    async act(page, view) {
      const name = dialogButton(view, CONFIRM);
      const dialog = openDialog(page);
      await dialog.getByRole("button", { name, exact: true }).click();
      // As a player would, the walk waits for the purchase to settle (the dialog checks a pending one).
      await dialog
        .getByRole("heading", { name: SETTLED })
        .waitFor({ timeout: 8000 })
        .catch(() => undefined);
      return { stack: "stay", detail: name };
    },
  },
  {
    name: "closes a dialog with Escape",
    weight: 2,
    offered: (view) => view.dialogs.length > 0,
    async act(page, view) {
      await page.keyboard.press("Escape");
      // Escape reaches the topmost dialog only, the one holding the focus.
      return { stack: "stay", closed: !view.focusInAppDialog };
    },
  },
  {
    name: "closes a dialog with its button",
    weight: 2,
    offered: (view) => dialogButton(view, /^(Close|Done|Cancel)$/) !== undefined,
    async act(page, view) {
      const name = dialogButton(view, /^(Close|Done|Cancel)$/);
      await openDialog(page).getByRole("button", { name, exact: true }).click();
      return { stack: "stay", closed: true, detail: name };
    },
  },
  {
    name: "signs out",
    offered: (view) => nothingOpen(view) && view.signedIn,
    async act(page) {
      await page.getByRole("button", { name: new RegExp(`^Account menu for ${PLAYER.name}`) }).click();
      await page.getByRole("menuitem", { name: "Sign out" }).click();
      await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_sign_out"));
      await account(page, false);
      return { stack: "stay", signedOut: true };
    },
  },
  {
    name: "opens the sign-in dialog",
    offered: (view) => nothingOpen(view) && !view.signedIn,
    async act(page) {
      await page.getByRole("banner").getByRole("button", { name: "Sign in", exact: true }).click();
      await page.getByRole("dialog", { name: "Sign in" }).waitFor();
      return { stack: "stay" };
    },
  },
  {
    name: "signs in while the sign-in dialog is open",
    weight: 3,
    offered: (view) => view.signingIn,
    async act(page) {
      await account(page, true);
      return { stack: "stay" };
    },
  },
  {
    name: "resizes the window",
    offered: () => true,
    async act(page, view, pick) {
      const size = pick(SIZES);
      await page.setViewportSize(size);
      return { stack: "stay", detail: `${size.width}x${size.height}` };
    },
  },
  {
    name: "leaves the window and comes back",
    offered: () => true,
    async act(page) {
      await page.evaluate(() => {
        window.__fake.setFocused(false);
        window.__fake.setFocused(true);
      });
      return { stack: "stay", refocused: true };
    },
  },
];
