import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { READY_INSTALLER } from "./fixture-records.mjs";
import { openPage, PLAYER, servePages, statusFixture } from "./harness.mjs";

/** The connected statuses, with the library's target set (the demo data has none). */
function connectedOn(target, { signedIn = true } = {}) {
  return ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => {
    const status = statusFixture(state);
    if (state === "connected") status.library.target = target;
    if (state === "connected" && !signedIn)
      status.account = { revision: 1, status: "signed_out", player: null, problem: null };
    return status;
  });
}

const cardTitles = (page, selector) => page.locator(`${selector} .game-card-title`).allTextContents();
const callsOf = (page, command) =>
  page.evaluate((name) => window.__fake.calls.filter((call) => call.command === name), command);
const storeEvents = async (page) => (await callsOf(page, "desktop_store_events")).flatMap((call) => call.args.events);

async function waitForCalls(page, command, count) {
  await page.waitForFunction(
    ([name, wanted]) => window.__fake.calls.filter((call) => call.command === name).length >= wanted,
    [command, count],
  );
}

async function waitForEvent(page, action) {
  await page.waitForFunction(
    (wanted) =>
      window.__fake.calls.some(
        (call) => call.command === "desktop_store_events" && call.args.events.some((event) => event.action === wanted),
      ),
    action,
  );
}

describe("the store pages", () => {
  const pages = servePages();
  const open = async (store, { target = "macos-arm64", at, signedIn } = {}) => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedOn(target, { signedIn }),
      withCommandsNotYetBuilt: true,
      store,
    });
    if (at) {
      await opened.page.clock.setFixedTime(new Date(at));
      await opened.page.reload();
    }
    return opened;
  };

  it("lays out home from the front page, and reports a game opened from a front-page row with its served id, row and position", async () => {
    const { page, problems } = await open({ frontPage: "served" });
    const hero = page.getByRole("region", { name: "Explore Orlume games" });
    await hero.getByRole("button", { name: "Explore Lantern Keeper" }).waitFor();
    assert.deepEqual(
      (await callsOf(page, "desktop_front_page")).map((call) => call.args),
      [{ playerId: PLAYER.userId }],
    );
    assert.deepEqual(await cardTitles(page, "[aria-label='Continue playing']"), ["Lantern Keeper", "Ember Trail"]);
    assert.deepEqual(await cardTitles(page, "[aria-label='Horror games']"), [
      "Hollow Bell",
      "Crypt of Murmurs",
      "Lost Signal",
      "Ghost Lines",
    ]);
    await page.getByRole("region", { name: "Featured and recommended" }).waitFor();
    await page.getByRole("tablist", { name: "Game lists" }).getByRole("tab", { name: "Trending" }).waitFor();
    await page.getByRole("region", { name: "Under $10" }).waitFor();
    const order = await page
      .locator(".store-home > section")
      .evaluateAll((sections) => sections.map((section) => section.getAttribute("aria-label")));
    assert.deepEqual(order.slice(0, 8), [
      "Explore Orlume games",
      "Continue playing",
      "Featured and recommended",
      "Discounts and events",
      "Explore your discovery queue",
      "Horror games",
      "Puzzle games",
      "Game lists",
    ]);
    await page.locator("[aria-label='Horror games']").getByRole("button", { name: "View Lost Signal" }).click();
    await page.getByRole("heading", { name: "Lost Signal", level: 1 }).waitFor();
    // Creator text is shown as text: markup in it stays visible characters.
    assert.match(await page.locator(".creator-text").textContent(), /<b>Creator text<\/b> is shown as text/);
    assert.equal(await page.locator(".creator-text b").count(), 0);
    await waitForEvent(page, "open");
    const events = await storeEvents(page);
    assert.deepEqual(
      events.find((event) => event.action === "open"),
      {
        action: "open",
        gameId: "game-signal",
        surface: "front_page",
        servedId: "fps_demo_1",
        row: "horror",
        position: 2,
      },
    );
    await waitForEvent(page, "view");
    assert.ok(
      (await storeEvents(page)).some(
        (event) => event.action === "view" && event.gameId === "game-signal" && event.row === "horror",
      ),
    );
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("builds home from the catalogue when the front page fails or has only empty rows, games playable here first", async () => {
    for (const frontPage of ["failed", "empty"]) {
      const { page, problems } = await open({ frontPage });
      const hero = page.getByRole("region", { name: "Explore Orlume games" });
      await hero.getByRole("button", { name: "Explore Lantern Keeper" }).waitFor();
      const shown = await hero
        .getByRole("button", { name: /^Show / })
        .evaluateAll((buttons) => buttons.map((button) => button.getAttribute("aria-label")));
      assert.deepEqual(shown, [
        "Show Lantern Keeper",
        "Show Orbit Drift",
        "Show Hollow Bell",
        "Show Neon Apex",
        "Show Hearth & Harvest",
      ]);
      await page.getByRole("region", { name: "New on Orlume" }).waitFor();
      assert.equal(await page.getByRole("region", { name: "Continue playing" }).count(), 0);
      assert.equal(await page.getByRole("tablist", { name: "Game lists" }).count(), 0);
      assert.deepEqual(problems.errors, []);
      await page.close();
    }
  });

  it("shows a front page's mod card as a mod hero that plays the mod or opens its page, and a Mods row of every built-in mod", async () => {
    const { page, problems } = await open({ frontPage: "mod-hero" }, { target: "windows-amd64" });
    // The installer answers as the program does, with its state; this test only opens and closes it.
    await page.evaluate((installer) => window.__fake.reply("desktop_mod", installer), READY_INSTALLER);
    const hero = page.getByRole("region", { name: "Explore Orlume games" });
    await hero.getByRole("button", { name: "Show QuillMere" }).waitFor();
    assert.equal(await hero.locator(".store-eyebrow").textContent(), "Mod");
    assert.equal(await hero.locator(".store-hero-title").textContent(), "QuillMere");
    assert.deepEqual(await hero.locator(".store-hero-actions button").allTextContents(), ["Play", "Details"]);
    await hero.getByRole("button", { name: "Play", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "Play QuillMere" });
    await dialog.waitFor();
    // With the pointer and the focus away from the hero, the open dialog alone holds it still.
    await page.mouse.move(2, 2);
    const close = dialog.getByRole("button", { name: "Close" }).last();
    await close.focus();
    assert.equal(await hero.getAttribute("data-paused"), "true");
    await close.click();
    await dialog.waitFor({ state: "detached" });
    await hero.getByRole("button", { name: "Details" }).click();
    await page.getByRole("heading", { name: "QuillMere", level: 1 }).waitFor();
    assert.equal(await page.locator("main").getAttribute("data-page"), "mods");

    await page.getByRole("button", { name: "Orlume Games home" }).click();
    const mods = page.getByRole("region", { name: "Mods" });
    await mods.waitFor();
    assert.deepEqual(await cardTitles(page, "[aria-label='Mods']"), [
      "QuillMere",
      "Lantern Tide",
      "Meadow Keeper",
      "Copper Circuit",
    ]);
    const order = await page
      .locator(".store-home > section")
      .evaluateAll((sections) => sections.map((section) => section.getAttribute("aria-label")));
    assert.ok(
      order.indexOf("Mods") > order.indexOf("Game lists") &&
        order.indexOf("Mods") < order.indexOf("Browse by platform"),
      order.join(", "),
    );
    await mods.getByRole("button", { name: "View Lantern Tide" }).click();
    await page.getByRole("heading", { name: "Lantern Tide", level: 1 }).waitFor();
    await page.getByRole("button", { name: "Orlume Games home" }).click();
    await page.getByRole("region", { name: "Mods" }).getByRole("button", { name: "See all" }).click();
    await page.getByRole("region", { name: "All mods" }).waitFor();
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("asks a signed-out player to sign in before a mod hero's play dialog", async () => {
    const { page } = await open({ frontPage: "mod-hero" }, { target: "windows-amd64", signedIn: false });
    const hero = page.getByRole("region", { name: "Explore Orlume games" });
    await hero.getByRole("button", { name: "Show QuillMere" }).waitFor();
    await hero.getByRole("button", { name: "Play", exact: true }).click();
    await page.getByRole("dialog", { name: "Sign in to play QuillMere" }).waitFor();
    await page.close();
  });

  it("says the games couldn’t load when neither the front page nor the catalogue answers, and tries again", async () => {
    const { page } = await open({ frontPage: "failed", catalogFails: true });
    const alert = page.getByRole("alert");
    await alert.waitFor();
    assert.match(await alert.textContent(), /The games couldn’t load\. Try browsing the catalog again in a moment\./);
    const before = (await callsOf(page, "desktop_catalog")).length;
    await alert.getByRole("button", { name: "Try again" }).click();
    await waitForCalls(page, "desktop_catalog", before + 1);
    await page.close();
  });

  it("reports the hero game's impression as home opens, though a carousel further down shows the same game", async () => {
    const { page } = await open({ frontPage: "served" });
    await page.getByRole("button", { name: "Explore Lantern Keeper" }).waitFor();
    await waitForEvent(page, "impression");
    const [batch] = await callsOf(page, "desktop_store_events");
    assert.equal(batch.args.playerId, PLAYER.userId);
    assert.deepEqual(batch.args.events[0], {
      action: "impression",
      gameId: "game-lantern",
      surface: "front_page",
      servedId: "fps_demo_1",
      row: "featured",
      position: 0,
    });
    await page.close();
  });

  it("sends the impressions of the cards in view together, in batches of at most 50, each once", async () => {
    const { page } = await open({ frontPage: "served" });
    await page.setViewportSize({ width: 1180, height: 2600 });
    await waitForEvent(page, "impression");
    await page.mouse.wheel(0, 3000);
    await page.getByRole("region", { name: "Puzzle games" }).getByRole("button", { name: "View Tide Tiles" }).waitFor();
    await page.waitForFunction(() =>
      window.__fake.calls.some(
        (call) => call.command === "desktop_store_events" && call.args.events.some((event) => event.row === "puzzle"),
      ),
    );
    const batches = (await callsOf(page, "desktop_store_events")).map((call) => call.args.events);
    assert.ok(
      batches.some((events) => events.length > 1),
      batches.map((events) => events.length).join(" "),
    );
    assert.ok(batches.every((events) => events.length <= 50));
    const seen = batches.flat().map((event) => `${event.row}/${event.gameId}`);
    assert.equal(new Set(seen).size, seen.length, seen.join(" "));
    await page.close();
  });

  it("reaches Home, Games and Upcoming from the header", async () => {
    const { page } = await open({ frontPage: "served" });
    await page.getByRole("navigation", { name: "Main navigation" }).getByRole("button", { name: "Games" }).click();
    await page.getByRole("heading", { name: "All games" }).waitFor();
    await page.getByRole("navigation", { name: "Main navigation" }).getByRole("button", { name: "Upcoming" }).click();
    await page.getByRole("heading", { name: "Upcoming", level: 1 }).waitFor();
    await page.getByRole("button", { name: "Orlume Games home" }).click();
    await page.getByRole("region", { name: "Explore Orlume games" }).waitFor();
    await page.close();
  });
});

describe("the games index", () => {
  const pages = servePages();
  const openHome = (store = { frontPage: "served" }) =>
    openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedOn("macos-arm64"),
      withCommandsNotYetBuilt: true,
      store,
    });
  const openIndex = async (store) => {
    const opened = await openHome(store);
    await opened.page
      .getByRole("navigation", { name: "Main navigation" })
      .getByRole("button", { name: "Games" })
      .click();
    await opened.page.locator(".store-game-grid").waitFor();
    return opened;
  };
  const grid = (page) => cardTitles(page, ".store-game-grid");
  /** The cards a keystroke draws, and each further step as the player scrolls. */
  const STEP = 6;
  /** Scrolls the grid's last card into view until `drawn` cards are drawn, a step at a time. */
  const scrollGrid = async (page, drawn) => {
    for (let now = (await grid(page)).length; now < drawn;) {
      now = Math.min(now + STEP, drawn);
      await page.locator(".store-game-grid .game-card").last().scrollIntoViewIfNeeded();
      // A step may leave the end of the grid near enough to the view for the next one to follow at once.
      await page.waitForFunction(
        (wanted) => document.querySelectorAll(".store-game-grid .game-card").length >= wanted,
        now,
      );
      now = (await grid(page)).length;
    }
  };
  const count = (page) => page.locator(".store-index-count").textContent();
  /**
   * Clicks Load more once every listed card is drawn: cards drawn while the click scrolls to the button
   * would move it from under the pointer, onto a card.
   */
  const loadMore = async (page) => {
    await scrollGrid(page, Number.parseInt(await count(page), 10));
    await page.getByRole("button", { name: "Load more games" }).click();
  };

  it("loads further pages on demand and names how many games are loaded, the four mod cards among them", async () => {
    const { page } = await openIndex();
    assert.equal(await count(page), "14 games loaded");
    await loadMore(page);
    await page.waitForFunction(() => document.querySelector(".store-index-count")?.textContent === "24 games loaded");
    assert.deepEqual(
      (await callsOf(page, "desktop_catalog"))
        .filter((call) => !call.args.shelf)
        .map((call) => call.args.cursor ?? null),
      [null, "page-1"],
    );
    await page.close();
  });

  it("finds a game on the catalogue's last page and a game in development by searching, without Load more", async () => {
    const { page } = await openIndex();
    const search = page.getByRole("searchbox", { name: "Search games" });
    await search.fill("frontier");
    await page.waitForFunction(() => document.querySelector(".store-index-count")?.textContent === "1 game");
    assert.deepEqual(await grid(page), ["Final Frontier"]);
    await search.fill("golem");
    await page.waitForFunction(
      () => document.querySelector(".store-game-grid .game-card-title")?.textContent === "Proto Golem",
    );
    assert.ok((await callsOf(page, "desktop_catalog")).some((call) => call.args.shelf === "in_development"));
    await page.locator(".store-game-grid").getByRole("button", { name: "View Proto Golem" }).click();
    await waitForEvent(page, "open");
    assert.deepEqual(
      (await storeEvents(page)).find((event) => event.action === "open"),
      { action: "open", gameId: "game-proto", surface: "search", position: 0 },
    );
    await page.close();
  });

  it("draws the filter rows before the catalogue answers, so the games arriving push nothing down", async () => {
    // The index opened first, its two reads (the in-development shelf, the catalogue) held.
    const { page } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedOn("macos-arm64"),
      withCommandsNotYetBuilt: true,
      store: { frontPage: "served" },
      prepare: () => {
        window.__held = [window.__fake.hold("desktop_catalog"), window.__fake.hold("desktop_catalog")];
        window.__fake.pendingLink = { kind: "page", page: "games" };
      },
    });
    const below = () =>
      page.locator(".store-index-filters + *").evaluate((element) => element.getBoundingClientRect().top);
    const rows = () =>
      page
        .locator(".store-index-filters [role='group']")
        .evaluateAll((groups) => groups.map((group) => group.textContent));
    await page.locator(".games-skeleton").waitFor();
    assert.deepEqual(await rows(), ["All platforms", "Any price"]);
    const waiting = await below();
    // The held reads answered as the fake would have.
    await page.evaluate(() =>
      Promise.all(
        window.__held.map(async (hold) => {
          const held = await hold;
          held.resolve(await window.__fake.handle("desktop_catalog", held.args));
        }),
      ),
    );
    await page.locator(".store-game-grid").waitFor();
    assert.notEqual((await rows())[1], "Any price", "the price chips joined the row");
    assert.equal(await below(), waiting, "the grid starts where the skeleton did");
    await page.close();
  });

  it("sorts by name and filters by platform and price, offering only chips some game matches", async () => {
    const { page } = await openIndex();
    await loadMore(page);
    await page.waitForFunction(() => document.querySelector(".store-index-count")?.textContent === "24 games loaded");
    await page.getByRole("combobox", { name: "Sort by" }).selectOption("name");
    assert.deepEqual((await grid(page)).slice(0, 3), ["Copper Circuit", "Crypt of Murmurs", "Deep Delve"]);
    const prices = page.getByRole("group", { name: "Price" });
    assert.deepEqual(await prices.getByRole("button").allTextContents(), [
      "Any price",
      "Specials",
      "Free to play",
      "Under $10",
      "Under $5",
    ]);
    await prices.getByRole("button", { name: "Under $5" }).click();
    assert.deepEqual(await grid(page), ["Fox Fable", "Hearth & Harvest", "Lost Signal", "Tower of Nine"]);
    await page.getByRole("group", { name: "Platform" }).getByRole("button", { name: "iPhone and iPad" }).click();
    assert.deepEqual(await grid(page), ["Fox Fable"]);
    await page.getByRole("searchbox", { name: "Search games" }).fill("no such game");
    await page.getByRole("heading", { name: "No games match that search" }).waitFor();
    await page.getByRole("button", { name: "See all games" }).click();
    await page.locator(".store-game-grid").waitFor();
    // The search read the catalogue to its end; clearing it shows every released and coming game and the mods,
    // a screenful at once and the rest as the player scrolls.
    assert.equal(await count(page), "35 games");
    assert.equal((await grid(page)).length, STEP);
    await scrollGrid(page, 35);
    await page.close();
  });

  it("draws a search over a large catalogue a screenful at a time, more as the player scrolls, positions counted in the whole list", async () => {
    const { page } = await openIndex({ frontPage: "served", catalogueSize: 400, pageSize: 50 });
    await page.getByRole("searchbox", { name: "Search games" }).fill("e");
    await page.waitForFunction(() =>
      /^\d+ games$/.test(document.querySelector(".store-index-count")?.textContent ?? ""),
    );
    const listed = Number((await count(page)).replace(/\D/g, ""));
    assert.ok(listed > 192, `${listed} games`);
    assert.equal((await grid(page)).length, STEP);
    await scrollGrid(page, 168);
    const card = page.locator(".store-game-grid .game-card").nth(150);
    const title = (await card.locator(".game-card-title").textContent()) ?? "";
    await card.click();
    await page.getByRole("heading", { name: title, level: 1 }).waitFor();
    await waitForEvent(page, "open");
    const opened = (await storeEvents(page)).find((event) => event.action === "open");
    assert.equal(opened.surface, "search");
    assert.equal(opened.position, 150);
    // Another search starts again from one screenful, without drawing the cards grown for the last one first.
    await page.getByRole("navigation", { name: "Main navigation" }).getByRole("button", { name: "Games" }).click();
    const search = page.getByRole("searchbox", { name: "Search games" });
    await search.fill("a");
    await page.waitForFunction(
      (step) => document.querySelectorAll(".store-game-grid .game-card").length === step,
      STEP,
    );
    await scrollGrid(page, 72);
    await page.evaluate(() => window.scrollTo({ top: 0, behavior: "instant" }));
    await page.waitForFunction(() => window.scrollY === 0);
    await page.evaluate(() => {
      const cards = () => document.querySelectorAll(".store-game-grid .game-card").length;
      window.mostCards = 0;
      new MutationObserver(() => (window.mostCards = Math.max(window.mostCards, cards()))).observe(
        document.querySelector(".store-games-index"),
        { childList: true, subtree: true },
      );
    });
    await search.fill("an");
    await page.waitForFunction(() => document.querySelector(".store-index-count")?.textContent !== "");
    await page.waitForFunction(
      (step) => document.querySelectorAll(".store-game-grid .game-card").length === step,
      STEP,
    );
    assert.equal(await page.evaluate(() => window.mostCards), STEP);
    await page.close();
  });

  it("opens with a tag from home and removes it with its chip", async () => {
    const { page } = await openHome();
    await page.locator("[aria-label='Horror games']").getByRole("button", { name: "See more" }).click();
    await page.getByRole("button", { name: "Remove Horror filter" }).waitFor();
    assert.deepEqual(await grid(page), ["Hollow Bell", "Crypt of Murmurs"]);
    await page.getByRole("button", { name: "Remove Horror filter" }).click();
    assert.equal((await grid(page)).length, STEP);
    await scrollGrid(page, 14);
    assert.equal((await grid(page)).length, 14);
    await page.close();
  });

  it("lists the mod cards after the catalogue's games, finds them by search and filter, and opens a mod's page from one", async () => {
    const { page, problems } = await openIndex();
    await page.getByRole("combobox", { name: "Sort by" }).selectOption("name");
    await page.getByRole("searchbox", { name: "Search games" }).fill("team fortress");
    await page.waitForFunction(() => document.querySelector(".store-index-count")?.textContent === "1 game");
    const card = page.locator(".store-game-grid").getByRole("button", { name: "View QuillMere" });
    assert.deepEqual(
      await card.locator(".game-card-subtitle").textContent(),
      "Team Fortress 2 × Source SDK Base 2013 Multiplayer",
    );
    assert.equal(await card.locator(".price-on-art").textContent(), "Free to play");
    // The mods run on Windows PCs only; this is a Mac.
    assert.equal(await card.locator(".game-card-note").textContent(), "Not available on this device.");
    await page.getByRole("searchbox", { name: "Search games" }).fill("");
    await page.getByRole("group", { name: "Price" }).getByRole("button", { name: "Free to play" }).click();
    await scrollGrid(page, Number((await count(page)).replace(/\D/g, "")));
    const free = await grid(page);
    for (const title of ["Copper Circuit", "Lantern Tide", "Meadow Keeper", "QuillMere"])
      assert.ok(free.includes(title), free.join(", "));
    await page.getByRole("group", { name: "Price" }).getByRole("button", { name: "Any price" }).click();
    // The mods come last: the player scrolls to them.
    await scrollGrid(page, Number((await count(page)).replace(/\D/g, "")));
    await page.locator(".store-game-grid").getByRole("button", { name: "View Meadow Keeper" }).click();
    await page.getByRole("heading", { name: "Meadow Keeper", level: 1 }).waitFor();
    assert.equal(await page.locator("main").getAttribute("data-page"), "mods");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("lists no mod cards while the catalogue has no games", async () => {
    const { page } = await openHome({ frontPage: "failed", catalogFails: true });
    await page.getByRole("navigation", { name: "Main navigation" }).getByRole("button", { name: "Games" }).click();
    await page.getByRole("alert").getByRole("button", { name: "Try again" }).waitFor();
    assert.equal(await page.locator(".store-game-grid").count(), 0);
    await page.close();
  });
});

describe("the discovery queue", () => {
  const pages = servePages();

  it("shows the daemon's queue of known games and sends each kind of feedback only as often as its rule allows", async () => {
    const { page, problems } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedOn("macos-arm64"),
      withCommandsNotYetBuilt: true,
      store: { frontPage: "served", discoveryQueue: ["game-orbit", "game-unknown", "game-lantern"] },
    });
    await page.getByRole("button", { name: "Start your queue" }).click();
    const position = page.locator(".store-queue-position");
    await page.getByRole("heading", { name: "Orbit Drift" }).waitFor();
    assert.equal(await position.textContent(), "1 of 2");
    await page.getByRole("button", { name: "Not interested" }).click();
    await page.getByRole("heading", { name: "Lantern Keeper" }).waitFor();
    await page.getByRole("button", { name: "Back to the previous game" }).click();
    await page.getByRole("heading", { name: "Orbit Drift" }).waitFor();
    await page.getByRole("button", { name: "Next in queue" }).click();
    await page.getByRole("button", { name: "Finish queue" }).click();
    await page.getByRole("heading", { name: "You’ve seen your whole queue" }).waitFor();
    await page.getByRole("button", { name: "Start over" }).click();
    await page.getByRole("heading", { name: "Orbit Drift" }).waitFor();
    await page.getByRole("button", { name: "View game" }).click();
    await page.getByRole("heading", { name: "Orbit Drift", level: 1 }).waitFor();
    const sent = (await callsOf(page, "desktop_discovery")).map((call) =>
      call.args.action.kind === "start" ? "start" : `${call.args.action.action}:${call.args.action.gameId}`,
    );
    assert.deepEqual(sent, [
      "start",
      "impression:game-orbit",
      "not_interested:game-orbit",
      "impression:game-lantern",
      "skip:game-lantern",
      "open:game-orbit",
    ]);
    assert.ok((await callsOf(page, "desktop_discovery")).every((call) => call.args.playerId === PLAYER.userId));
    await waitForEvent(page, "view");
    assert.deepEqual(
      (await storeEvents(page)).find((event) => event.action === "view"),
      { action: "view", gameId: "game-orbit", surface: "discovery", list: "dq_demo", position: 0 },
    );
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows the catalogue's candidates and sends no feedback without a queue from the daemon", async () => {
    const { page } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedOn("windows-amd64"),
      withCommandsNotYetBuilt: true,
      store: { frontPage: "served", discoveryQueue: null },
    });
    await page.getByRole("button", { name: "Start your queue" }).click();
    await page.getByRole("heading", { name: "Lantern Keeper" }).waitFor();
    assert.equal(await page.locator(".store-queue-position").textContent(), "1 of 10");
    assert.equal(await page.getByRole("button", { name: "Not interested" }).count(), 0);
    await page.getByRole("button", { name: "Next in queue" }).click();
    await page.getByRole("heading", { name: "Orbit Drift" }).waitFor();
    assert.deepEqual(
      (await callsOf(page, "desktop_discovery")).map((call) => call.args.action.kind),
      ["start"],
    );
    await page.close();
  });
});

describe("the upcoming page", () => {
  const pages = servePages();
  const openAt = async (at, store = { frontPage: "served" }) => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedOn("macos-arm64"),
      withCommandsNotYetBuilt: true,
      store,
    });
    await opened.page.clock.setFixedTime(new Date(at));
    await opened.page.reload();
    return opened;
  };

  it("lists the open jam first, the games in development, then coming soon, and opens a jam's page and its website destinations", async () => {
    const { page, problems } = await openAt("2026-10-20T12:00:00Z");
    await page
      .getByRole("region", { name: "Orlume Games Jam: Out of Control" })
      .getByRole("button", { name: "See the jam" })
      .click();
    await page.getByRole("heading", { name: "Orlume Games Jam: Out of Control", level: 1 }).waitFor();
    assert.match(await page.locator(".store-jam-status").textContent(), /^Entries close Sunday 12 pm PT \(/);
    await page.getByRole("button", { name: /^Play entries and submit/ }).click();
    await page.getByRole("button", { name: /^Game jam rules/ }).click();
    await waitForCalls(page, "desktop_open_website", 2);
    assert.deepEqual(
      (await callsOf(page, "desktop_open_website")).map((call) => call.args.destination),
      [{ jam: { slug: "out-of-control" } }, "jam_rules"],
    );
    await page.getByRole("navigation", { name: "Breadcrumb" }).getByRole("button", { name: "Game jams" }).click();
    await page.locator(".store-jam-card").first().waitFor();
    const cards = await page
      .locator(".store-jam-card")
      .evaluateAll((buttons) =>
        buttons.map((button) => [
          button.querySelector(".store-pill").textContent,
          button.querySelector(".store-jam-card-title").textContent,
        ]),
      );
    assert.deepEqual(cards, [
      ["Join the live jam", "Orlume Games Jam: Out of Control"],
      ["Starting soon", "Orlume Games Jam: Party Tricks"],
      ["Jam completed", "Orlume Games Jam: Light"],
      ["Jam completed", "Orlume Games Jam: New Beginnings"],
    ]);
    assert.match(await page.locator(".store-jam-card-text").first().textContent(), / · Ends in 5 days$/);
    // A section's lead line reads as the page's lead does: secondary text on the page, not a filled block.
    const looks = (selector) =>
      page
        .locator(selector)
        .first()
        .evaluate((element) => {
          const style = getComputedStyle(element);
          return { color: style.color, background: style.backgroundColor };
        });
    assert.deepEqual(await looks(".store-section-lead"), {
      color: (await looks(".store-upcoming .lead")).color,
      background: "rgba(0, 0, 0, 0)",
    });
    await page.locator("[aria-labelledby='upcoming-development'] .store-game-grid").waitFor();
    assert.deepEqual(await cardTitles(page, "[aria-labelledby='upcoming-development']"), [
      "Proto Golem",
      "Sketchbook Skies",
      "Loom of Days",
      "Comet Tail",
      "Frostbound",
      "Reef Keeper",
    ]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("follows the page's clock across a jam's start and close: its pill, its countdown and the home band", async () => {
    const times = [
      {
        at: "2026-10-25T18:59:00Z",
        pill: "Starting soon",
        countdown: / · Starts in 22 hours$/,
        band: "Orlume Games Jam: Out of Control",
      },
      { at: "2026-10-26T16:59:00Z", pill: "Starting soon", countdown: / · Starts in under an hour$/, band: null },
      {
        at: "2026-10-26T17:00:00Z",
        pill: "Join the live jam",
        countdown: / · Ends in 6 days$/,
        band: "Orlume Games Jam: Party Tricks",
      },
      { at: "2026-11-01T20:00:00Z", pill: "Jam completed", countdown: /\d$/, band: null },
    ];
    for (const { at, pill, countdown, band } of times) {
      const { page } = await openAt(at);
      await page.getByRole("region", { name: "Featured and recommended" }).waitFor();
      assert.deepEqual(await page.locator(".store-jam-band h2").allTextContents(), band ? [band] : [], at);
      await page.getByRole("navigation", { name: "Main navigation" }).getByRole("button", { name: "Upcoming" }).click();
      const party = page.locator(".store-jam-card", { hasText: "Orlume Games Jam: Party Tricks" });
      await party.waitFor();
      assert.equal(await party.locator(".store-pill").textContent(), pill, at);
      assert.match(await party.locator(".store-jam-card-text").textContent(), countdown, at);
      await page.close();
    }
  });

  it("shows no jam band once every jam has ended, and says the games couldn’t load when both listings fail", async () => {
    const { page } = await openAt("2026-12-16T12:00:00Z", {
      frontPage: "served",
      catalogFails: true,
      failingShelves: ["in_development"],
    });
    await page.getByRole("region", { name: "Featured and recommended" }).waitFor();
    assert.equal(await page.locator(".store-jam-band").count(), 0);
    await page.getByRole("navigation", { name: "Main navigation" }).getByRole("button", { name: "Upcoming" }).click();
    await page.getByRole("heading", { name: "These games couldn’t load." }).waitFor();
    assert.deepEqual(await page.locator(".store-jam-card .store-pill").allTextContents(), [
      "Jam completed",
      "Jam completed",
      "Jam completed",
      "Jam completed",
    ]);
    await page.close();
  });
});
