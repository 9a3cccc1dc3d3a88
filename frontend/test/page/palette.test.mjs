import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { availableAssistant } from "./fixture-records.mjs";
import { openPage, PLAYER, servePages, statusFixture, waitForRoute } from "./harness.mjs";

// Signed in with social counts, over the fixture catalogue (31 released games in 4 pages) and the 4 mods.
const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);
const RECENT_KEY = `tz-palette-searches:${PLAYER.userId}`;
const POPULAR = "Popular: Lantern Keeper, Orbit Drift, Ember Trail, Hollow Bell, Tide Tiles";

const callsOf = (page, command) =>
  page.evaluate(
    (name) => window.__fake.calls.filter((call) => call.command === name).map((call) => call.args),
    command,
  );
const palette = (page) => page.getByRole("dialog", { name: "Search Orlume Games" });
const field = (page) => page.getByRole("combobox", { name: "Search games, categories and pages" });

/** The palette's rows as one line: each group's title (or "-") and its rows' labels, "ask" and "search". */
function rowsText() {
  const groups = [...document.querySelectorAll(".palette-results .palette-group:not([aria-busy])")];
  return groups
    .map((group) => {
      const title = group.querySelector(".palette-group-title")?.textContent ?? "-";
      const rows = [...group.querySelectorAll("[role=option]")].map((row) =>
        row.dataset.kind === "ask" || row.dataset.kind === "search"
          ? row.dataset.kind
          : row.querySelector(".palette-label").textContent,
      );
      return `${title}: ${rows.join(", ")}`;
    })
    .join(" | ");
}

/** Waits until the rows read `expected`, then holds them to it (so a mismatch shows both). */
async function expectRows(page, expected) {
  await page
    .waitForFunction(
      ([read, wanted]) => new Function(`return (${read})()`)() === wanted,
      [rowsText.toString(), expected],
      { timeout: 5000 },
    )
    .catch(() => undefined);
  assert.equal(await page.evaluate(rowsText), expected);
}

const selectedRow = (page) =>
  page
    .locator(".palette-results [aria-selected=true]")
    .evaluate((row) =>
      row.dataset.kind === "ask" || row.dataset.kind === "search"
        ? row.dataset.kind
        : row.querySelector(".palette-label").textContent,
    );

describe("the command palette", () => {
  const pages = servePages();

  /** The main page signed in, with `stored` as the player's recent searches (the tests share one profile). */
  async function open(stored = [], store = {}) {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, { connect: CONNECTED, store });
    await opened.page.addInitScript(
      ([key, value]) => localStorage.setItem(key, value),
      [RECENT_KEY, JSON.stringify(stored)],
    );
    await opened.page.reload();
    await opened.page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    return opened;
  }

  /** Opens the palette from the header and waits for the game list. */
  async function openPalette(page) {
    await page.getByRole("button", { name: "Search games" }).click();
    await page.locator(".palette-group[aria-label='Popular'] [role=option]").first().waitFor();
  }

  it("ranks games, mods, categories, pages and actions for what is typed", async () => {
    const { page, problems } = await open();
    await openPalette(page);
    const cases = [
      // At the start of two titles, the shorter first; the mod among the games.
      ["lantern", "Games: Lantern Tide, Lantern Keeper | -: search, ask"],
      // At a word start: the earlier, then the shorter.
      ["keeper", "Games: Reef Keeper, Meadow Keeper, Lantern Keeper | -: search, ask"],
      // The start beats a word inside; categories and pages by the same rule, each group on its own.
      [
        "or",
        "Games: Orbit Drift, Harbor Town | Categories: Horror, Sports, Story rich, Platformer | Pages: Explore your discovery queue | -: search, ask",
      ],
      // Letters in order across words.
      ["ne ap", "Games: Neon Apex | -: search, ask"],
      // Accents and case do not matter.
      ["CAFÉ", "Games: Cat Cafe Rush | -: search, ask"],
      // A mod found by the games it combines, after the title match.
      ["hollow", "Games: Hollow Bell, Meadow Keeper | -: search, ask"],
      ["sign", "Games: Lost Signal | Actions: Sign out | -: search, ask"],
      // No game or category: the ask row first.
      ["friends", "-: ask | Pages: Friends | -: search"],
      ["dark", "-: ask | Actions: Switch to dark mode | -: search"],
      // Four words: the ask row first even though games match.
      ["lantern keeper for two", "-: ask | -: search"],
      ["zzz", "-: ask | -: search"],
    ];
    for (const [query, expected] of cases) {
      await field(page).fill(query);
      await expectRows(page, expected);
    }
    await field(page).fill("zzz");
    await palette(page).getByText("Nothing here matches “zzz” yet.").waitFor();
    // The list read every page once through the response cache (the home page read the first too).
    const cursors = (await callsOf(page, "desktop_catalog"))
      .map((args) => args.cursor ?? null)
      .filter((cursor) => cursor !== null);
    assert.deepEqual(cursors, ["page-1", "page-2", "page-3"]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("keeps five recent searches per player, newest first, and clears them", async () => {
    const { page, problems } = await open(["racing", "sea"]);
    await openPalette(page);
    await expectRows(page, `Recent searches: racing, sea | ${POPULAR}`);

    // Searching "Racing" keeps one entry, first, spelled as typed last.
    await field(page).fill("Racing");
    await expectRows(page, "Categories: Racing | -: search, ask");
    await field(page).press("Enter");
    await waitForRoute(page, { page: "discover", tag: "racing" });
    const stored = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), RECENT_KEY);
    assert.deepEqual(stored, ["Racing", "sea"]);
    assert.deepEqual(
      (await callsOf(page, "desktop_analytics"))
        .filter((args) => args.event === "search_performed")
        .map((args) => args.properties),
      [{ result_count: "0" }],
    );

    // A recent row puts its text into the field and selects the first row.
    await page.getByRole("button", { name: "Search games" }).click();
    assert.equal(await field(page).inputValue(), "Racing");
    await field(page).fill("");
    await expectRows(page, `Recent searches: Racing, sea | ${POPULAR}`);
    await palette(page).getByRole("option", { name: "sea" }).click();
    assert.equal(await field(page).inputValue(), "sea");
    await expectRows(page, "-: ask | -: search");
    assert.equal(await selectedRow(page), "ask");
    await assert.doesNotReject(
      field(page).evaluate((input) =>
        document.activeElement === input ? null : Promise.reject(new Error("field not focused")),
      ),
    );

    await field(page).fill("");
    await palette(page).getByRole("button", { name: "Clear" }).click();
    await expectRows(page, POPULAR);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), RECENT_KEY), "[]");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it('opens with Ctrl+K and "/", moves with the arrows, opens a row with Enter and clears, then closes, with Escape', async () => {
    const { page, problems } = await open();
    await page.keyboard.press("Control+k");
    await palette(page).waitFor();
    await page.locator(".palette-group[aria-label='Popular'] [role=option]").first().waitFor();
    assert.equal(await field(page).evaluate((input) => document.activeElement === input), true);
    await page.keyboard.press("Control+k");
    await palette(page).waitFor({ state: "detached" });

    await page.locator("body").click({ position: { x: 5, y: 300 } });
    await page.keyboard.press("/");
    await palette(page).waitFor();
    await page.keyboard.type("keeper");
    await expectRows(page, "Games: Reef Keeper, Meadow Keeper, Lantern Keeper | -: search, ask");
    const walk = [];
    for (const key of [
      "ArrowDown",
      "ArrowDown",
      "ArrowDown",
      "ArrowDown",
      "ArrowDown",
      "ArrowUp",
      "Control+n",
      "Control+p",
      "ArrowUp",
    ]) {
      await page.keyboard.press(key);
      walk.push(await selectedRow(page));
    }
    assert.deepEqual(walk, [
      "Meadow Keeper",
      "Lantern Keeper",
      "search",
      "ask",
      "Reef Keeper",
      "ask",
      "Reef Keeper",
      "ask",
      "search",
    ]);
    await palette(page).locator(".palette-footer-action").getByText("Search").waitFor();
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("ArrowUp");
    assert.equal(await selectedRow(page), "Meadow Keeper");
    await page.keyboard.press("Enter");
    await palette(page).waitFor({ state: "detached" });
    await waitForRoute(page, { page: "mods", game: "meadow-keeper" });

    // Escape with text clears it; Escape on an empty field closes.
    await page.keyboard.press("Control+k");
    await palette(page).waitFor();
    assert.equal(await field(page).inputValue(), "keeper");
    await page.keyboard.press("Escape");
    assert.equal(await field(page).inputValue(), "");
    await expectRows(page, `Recent searches: keeper | ${POPULAR}`);
    await page.keyboard.press("Escape");
    await palette(page).waitFor({ state: "detached" });

    // A game row opens the game page from search, recorded as such.
    await page.keyboard.press("/");
    await field(page).fill("reef");
    await expectRows(page, "Games: Reef Keeper | -: search, ask");
    await page.keyboard.press("Enter");
    await waitForRoute(page, { page: "discover", game: "game-reef", via: "search" });
    await page.waitForFunction(() =>
      window.__fake.calls.some(
        (call) => call.command === "desktop_store_events" && call.args.events.some((event) => event.action === "open"),
      ),
    );
    const opened = (await callsOf(page, "desktop_store_events"))
      .flatMap((args) => args.events)
      .find((event) => event.action === "open");
    assert.deepEqual(opened, { action: "open", gameId: "game-reef", surface: "search", position: 0 });

    // "/" typed in a text field stays in the field.
    await page.getByRole("button", { name: "Games", exact: true }).click();
    const search = page.getByPlaceholder("Search games");
    await search.click();
    await page.keyboard.type("a/b");
    assert.equal(await search.inputValue(), "a/b");
    assert.equal(await palette(page).count(), 0);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("hands a question to Ask Orlume from the ask row, and holds the dock in its dialog while open", async () => {
    const { page, problems } = await open();
    await page.evaluate((status) => {
      window.__fake.script("desktop_assistant", () => status);
      window.__fake.script("desktop_assistant_turn", () => null);
    }, availableAssistant(PLAYER.userId));
    await openPalette(page);
    await field(page).fill("a cosy game for two");
    assert.equal(await selectedRow(page), "ask");
    assert.equal(await palette(page).getByRole("option", { name: "Ask Orlume: “a cosy game for two” AI" }).count(), 1);
    await page.keyboard.press("Enter");
    await page.getByRole("dialog", { name: "Ask Orlume" }).waitFor();
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_assistant_turn"));
    const [turn] = await callsOf(page, "desktop_assistant_turn");
    assert.equal(turn.turn.message, "a cosy game for two");

    // While the palette is open the dock is drawn in its dialog, usable, with the panel moved aside.
    const dock = () => page.getByRole("dialog", { name: "Ask Orlume" });
    await page.keyboard.press("Control+k");
    await palette(page).waitFor();
    assert.equal(await dock().evaluate((element) => element.closest("dialog.palette") !== null), true);
    assert.equal(await palette(page).getAttribute("data-docked"), "true");
    // In a narrow window the panel narrows to min(40rem, window - 26rem) and keeps clear of the dock.
    await page.setViewportSize({ width: 900, height: 720 });
    const box = (locator) => locator.evaluate((element) => element.getBoundingClientRect().toJSON());
    const [panel, docked] = [await box(palette(page).locator(".palette-panel")), await box(dock())];
    assert.equal(panel.width, Math.min(640, 900 - 26 * 16));
    assert.ok(panel.right <= docked.left, `the panel (right ${panel.right}) runs under the dock (left ${docked.left})`);
    await page.setViewportSize({ width: 1280, height: 720 });
    await dock().getByRole("button", { name: "Send" }).waitFor();
    const composer = dock().getByRole("textbox", { name: "Ask Orlume" });
    await composer.fill("one more");
    await composer.press("ArrowUp");
    assert.equal(await selectedRow(page), "ask");
    await composer.press("Escape");
    await palette(page).getByRole("button", { name: "Open Ask Orlume" }).waitFor();
    assert.equal(await field(page).inputValue(), "a cosy game for two");
    await field(page).fill("");
    await page.keyboard.press("Escape");
    await palette(page).waitFor({ state: "detached" });
    assert.equal(
      await page
        .getByRole("button", { name: "Open Ask Orlume" })
        .evaluate((element) => element.closest("dialog") === null),
      true,
    );
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("keeps pages, actions and search without the game list, tries the list again at the next opening, and runs the actions", async () => {
    const { page, problems } = await open([], { catalogFails: true });
    // In the narrowest window the trigger is its icon alone, still named.
    await page.setViewportSize({ width: 760, height: 560 });
    await page.getByRole("button", { name: "Search games" }).click();
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_catalog"));
    await expectRows(page, "");
    await field(page).fill("dark");
    // Without a list, finding no game does not put the ask row first.
    await expectRows(page, "Actions: Switch to dark mode | -: search, ask");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.documentElement.dataset.theme === "dark");

    await page.evaluate(() => (window.__fakeScenario.store.catalogFails = false));
    await page.keyboard.press("Control+k");
    await field(page).fill("lantern");
    await expectRows(page, "Games: Lantern Tide, Lantern Keeper | -: search, ask");
    // The mod's image is the page's own file (the artwork cache answers it); the game's comes through the artwork command.
    const images = palette(page).locator(".palette-row-game img");
    await page.waitForFunction(() =>
      [...document.querySelectorAll(".palette-row-game img")].every(
        (image) => image.complete && image.naturalWidth > 0,
      ),
    );
    const sources = await images.evaluateAll((all) => all.map((image) => image.getAttribute("src")));
    assert.match(sources[0], /^\/mods\/lantern-tide\.\w+$/);
    assert.match(sources[1], /^data:image\/svg\+xml;base64,/);

    // The account action signs out through the shell.
    await field(page).fill("sign out");
    await expectRows(page, "-: ask | Actions: Sign out | -: search");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_sign_out"));
    assert.deepEqual(problems.errors, []);
    await page.close();
  });
});
