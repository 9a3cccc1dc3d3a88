import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, PLAYER, servePages, statusFixture } from "./harness.mjs";
import { DEMO_NOW, DEMO_WORLD, demoLibrary } from "./library-demo.mjs";
import { connectedWith, GIB, libraryItem, librarySnapshot, libraryStatus, MIB } from "./library-states.mjs";

const callsOf = (page, command) =>
  page.evaluate(
    (name) => window.__fake.calls.filter((call) => call.command === name).map((call) => call.args),
    command,
  );
const waitForCalls = (page, command, count) =>
  page.waitForFunction(
    ([name, wanted]) => window.__fake.calls.filter((call) => call.command === name).length >= wanted,
    [command, count],
  );
const push = (page, status) => page.evaluate((message) => window.__fake.status(message), status);
const titles = (page, selector = ".library-grid") => page.locator(`${selector} .library-item-title`).allTextContents();
const nav = (page, name) =>
  page.getByRole("navigation", { name: "Main navigation" }).getByRole("button", { name, exact: true }).click();

describe("the library page", () => {
  const pages = servePages();
  const open = async ({ library = demoLibrary(), world = DEMO_WORLD, connect } = {}) => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connect ?? connectedWith(library),
      withCommandsNotYetBuilt: true,
      library: structuredClone(world),
    });
    await opened.page.clock.setFixedTime(new Date(DEMO_NOW));
    await opened.page.reload();
    await nav(opened.page, "Library");
    return opened;
  };

  it("filters, searches and sorts the library games, with the collection and saved filters", async () => {
    const { page, problems } = await open();
    await page.locator(".library-grid").waitFor();
    await waitForCalls(page, "desktop_saved_games", 1);
    assert.deepEqual(await callsOf(page, "desktop_saved_games"), [{ playerId: PLAYER.userId }]);
    const cases = [
      {
        why: "all games, recently played first",
        act: async () => undefined,
        expect: ["Lantern Keeper", "Hollow Bell", "Tide Tiles", "Ember Trail"],
      },
      {
        why: "by name",
        act: () => page.getByRole("combobox", { name: "Sort games" }).selectOption("name"),
        expect: ["Ember Trail", "Hollow Bell", "Lantern Keeper", "Tide Tiles"],
      },
      {
        why: "most played",
        act: () => page.getByRole("combobox", { name: "Sort games" }).selectOption("playtime"),
        expect: ["Hollow Bell", "Lantern Keeper", "Tide Tiles", "Ember Trail"],
      },
      {
        why: "installed",
        act: () =>
          page.getByRole("group", { name: "Library filter" }).getByRole("button", { name: "Installed" }).click(),
        expect: ["Hollow Bell", "Lantern Keeper", "Tide Tiles"],
      },
      {
        why: "a search within the filter",
        act: () => page.getByRole("searchbox", { name: "Search your games" }).fill("  TIDE "),
        expect: ["Tide Tiles"],
      },
      {
        why: "a collection",
        act: async () => {
          await page.getByRole("button", { name: "Clear" }).click();
          await page.getByRole("combobox", { name: "Collection" }).selectOption("Cozy games");
        },
        expect: ["Lantern Keeper", "Tide Tiles"],
      },
      {
        why: "saved, with saved games outside the library as catalogue cards",
        act: () => page.getByRole("button", { name: "Saved", exact: true }).click(),
        expect: ["Lantern Keeper"],
      },
    ];
    for (const { why, act, expect } of cases) {
      await act();
      assert.deepEqual(await titles(page), expect, why);
    }
    // A saved game outside the library shows once the catalogue has answered for it.
    const extras = page.locator(".library-extras-grid .game-card-title");
    await extras.first().waitFor();
    assert.deepEqual(await extras.allTextContents(), ["Lost Signal"]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("says why nothing shows: no match, nothing saved, no games, signed out", async () => {
    const { page } = await open();
    await page.getByRole("searchbox", { name: "Search your games" }).fill("zzz");
    await page.getByRole("heading", { name: "No games match that search" }).waitFor();
    await page.getByRole("button", { name: "See all games" }).click();
    assert.equal((await titles(page)).length, 4);
    await page.close();

    // The account's other games bring the toolbar with its filters.
    const empty = await open({
      library: librarySnapshot(1, []),
      world: { saved: { gameIds: [], accountGameIds: ["game-duel"] } },
    });
    await empty.page.getByRole("heading", { name: "No games yet" }).waitFor();
    await empty.page.getByRole("button", { name: "Saved", exact: true }).click();
    await empty.page.getByRole("heading", { name: "Nothing saved yet" }).waitFor();
    await empty.page.close();

    const signedOut = ["connecting", "connected"].map((state) => statusFixture(state));
    signedOut[1].account = { revision: 1, status: "signed_out", player: null, problem: null };
    const out = await open({ connect: signedOut });
    await out.page.getByRole("heading", { name: "Sign in to see your games" }).waitFor();
    assert.equal(await out.page.getByRole("group", { name: "Library filter" }).count(), 0);
    await out.page.close();
  });

  it("labels and runs each game's action, records where it came from, and checks for updates", async () => {
    const library = demoLibrary();
    library.items.push(
      libraryItem({
        gameId: "game-knight",
        title: "Paper Knight",
        status: "failed",
        installed: true,
        problem: "delivery_unavailable",
        priority: 9,
      }),
      libraryItem({
        gameId: "game-crypt",
        title: "Crypt of Murmurs",
        launch: "running",
        lastPlayed: DEMO_NOW,
        priority: 10,
      }),
    );
    library.items = library.items.filter((item) => item.gameId !== "game-knight" || item.status === "failed");
    const { page } = await open({ library });
    await page.locator(".library-grid").waitFor();
    const button = (title) =>
      page.locator(".library-card", { hasText: title }).locator(".library-item-actions .button-primary");
    const labels = [
      ["Crypt of Murmurs", "Stop", false],
      ["Lantern Keeper", "Play", false],
      ["Hollow Bell", "Update and play", false],
      ["Paper Knight", "Retry", true],
      ["Ember Trail", "Install", false],
    ];
    for (const [title, label, disabled] of labels) {
      assert.equal(await button(title).textContent(), label, title);
      assert.equal(await button(title).isDisabled(), disabled, title);
    }
    await button("Lantern Keeper").click();
    await waitForCalls(page, "desktop_download", 1);
    await button("Ember Trail").click();
    await waitForCalls(page, "desktop_install", 1);
    await button("Crypt of Murmurs").click();
    await waitForCalls(page, "desktop_download", 2);
    assert.deepEqual(await callsOf(page, "desktop_download"), [
      { gameId: "game-lantern", action: "play" },
      { gameId: "game-crypt", action: "stop" },
    ]);
    assert.deepEqual(await callsOf(page, "desktop_install"), [
      { gameId: "game-ember", title: "Ember Trail", artwork: "/art/game-ember.png" },
    ]);
    await page.getByRole("button", { name: "Check for updates" }).click();
    await waitForCalls(page, "desktop_manage_library", 2);
    assert.deepEqual((await callsOf(page, "desktop_manage_library")).at(-1), { action: { kind: "check_updates" } });
    await push(
      page,
      libraryStatus({ ...library, revision: 2, checkingUpdates: true, managementProblem: "storage_unavailable" }),
    );
    await page.getByRole("button", { name: "Checking updates…" }).waitFor();
    assert.equal(await page.getByRole("button", { name: "Checking updates…" }).isDisabled(), true);
    assert.equal(
      await page.getByRole("alert").filter({ hasText: "Library action needs attention. Please retry." }).count(),
      1,
    );
    // The play event carries the card's place, recorded when its button was pressed.
    await page.waitForFunction(() =>
      window.__fake.calls.some(
        (call) => call.command === "desktop_store_events" && call.args.events.some((event) => event.action === "play"),
      ),
    );
    const events = (await callsOf(page, "desktop_store_events")).flatMap((call) => call.events);
    assert.deepEqual(
      events.find((event) => event.action === "play"),
      { action: "play", gameId: "game-lantern", surface: "library", list: "all", position: 1 },
    );
    await page.close();
  });

  it("shows the list view's rows with their marks and state tags, and keeps the choice", async () => {
    const { page } = await open();
    await page.getByRole("button", { name: "List view" }).click();
    const rows = await page
      .locator(".library-list .library-row-main")
      .evaluateAll((buttons) =>
        buttons.map((button) => [
          button.getAttribute("aria-label"),
          button.querySelector(".library-item-meta")?.textContent ?? "",
          button.querySelector(".library-state-tag")?.textContent,
        ]),
      );
    assert.deepEqual(rows, [
      ["View Lantern Keeper", "★", "Installed"],
      ["View Hollow Bell", "Update required", "Installed"],
      ["View Tide Tiles", "", "Installed"],
      ["View Ember Trail", "", "In your library"],
    ]);
    assert.equal(
      await page.evaluate(() => JSON.parse(localStorage.getItem("orlume-desktop-presentation-v1")).view),
      "list",
    );
    await page.close();
  });

  it("saves a game at once, shows the account's other games, and puts the save back when it fails", async () => {
    const { page } = await open();
    const account = page.getByRole("region", { name: "In your account" });
    await account.getByText("2 games").waitFor();
    assert.deepEqual(await account.locator(".game-card-title").allTextContents(), ["Red Colony", "Ink Duel"]);
    await page.getByRole("button", { name: "Save Ember Trail" }).click();
    await page.getByRole("button", { name: "Saved Ember Trail" }).waitFor();
    await waitForCalls(page, "desktop_game_page", 1);
    const saves = (await callsOf(page, "desktop_game_page")).filter((call) => call.action.kind === "save");
    assert.deepEqual(saves, [{ playerId: PLAYER.userId, gameId: "game-ember", action: { kind: "save", saved: true } }]);
    await page.evaluate(() => window.__fake.rejectOnce("desktop_game_page", "rate_limited"));
    await page.getByRole("button", { name: "Saved Lantern Keeper" }).click();
    await page.getByRole("button", { name: "Saved Lantern Keeper" }).waitFor();
    await page.getByText("That’s a lot of changes at once. Try again in a minute.").waitFor();
    await page.close();
  });

  it("opens a game: program choice, collections, update mode, uninstall and repair, with creator text as text", async () => {
    const library = demoLibrary();
    library.items[3].title = "Tide <b>Tiles</b>";
    const { page, problems } = await open({ library });
    await page.getByRole("button", { name: "View Tide <b>Tiles</b>" }).click();
    await page.getByRole("heading", { level: 1, name: "Tide <b>Tiles</b>" }).waitFor();
    assert.equal(await page.locator(".library-game b").count(), 0);
    assert.match(await page.locator(".creator-text").textContent(), /<b>Creator text<\/b> is shown as text/);
    assert.equal(await page.locator(".library-game .lead").textContent(), "Puzzle");
    const play = page.getByRole("region", { name: "Play Tide <b>Tiles</b>" });
    assert.equal(
      await play.getByRole("alert").textContent(),
      "This game has more than one program. Choose the one that starts it.",
    );
    assert.equal(await play.getByText("Installed on this computer · 640 MB").count(), 1);
    await play
      .getByRole("list", { name: "Programs in this game" })
      .getByRole("button", { name: "Start Level Editor" })
      .click();
    await waitForCalls(page, "desktop_download", 1);
    assert.deepEqual(await callsOf(page, "desktop_manage_library"), [
      { action: { kind: "check_updates" } },
      { action: { kind: "choose_program", game_id: "game-tiles", program: "Level Editor" } },
    ]);
    assert.deepEqual(await callsOf(page, "desktop_download"), [{ gameId: "game-tiles", action: "play" }]);

    const collections = page.getByRole("textbox", { name: "Collections" });
    assert.equal(await collections.inputValue(), "Cozy games, Play next");
    await collections.fill("Cozy games, Play next");
    await collections.press("Enter");
    await collections.fill(" Cozy games,, Retro ,");
    await collections.blur();
    await waitForCalls(page, "desktop_manage_library", 3);
    await page.getByRole("combobox", { name: "Updates" }).selectOption("on_play");
    await waitForCalls(page, "desktop_manage_library", 4);
    assert.deepEqual((await callsOf(page, "desktop_manage_library")).slice(2), [
      { action: { kind: "organize", game_id: "game-tiles", favorite: false, collections: ["Cozy games", "Retro"] } },
      { action: { kind: "set_update_mode", game_id: "game-tiles", mode: "on_play" } },
    ]);

    await page.getByRole("button", { name: "Verify and repair" }).click();
    await waitForCalls(page, "desktop_download", 2);
    await page.getByRole("button", { name: "Uninstall", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "Uninstall Tide <b>Tiles</b>?" });
    await dialog
      .getByText(
        "Your saved progress and place in your library will stay. It’s removed for everyone who uses Orlume on this computer.",
      )
      .waitFor();
    await dialog.getByRole("button", { name: "Uninstall" }).click();
    await waitForCalls(page, "desktop_download", 3);
    assert.deepEqual(
      (await callsOf(page, "desktop_download")).map((call) => call.action),
      ["play", "repair", "uninstall"],
    );
    await dialog.waitFor({ state: "detached" });
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows the recently viewed games as catalogue cards, opens one as a library open, and clears them", async () => {
    const { page } = await open();
    await page.evaluate(() => {
      const recent = [
        { gameId: "game-signal", title: "Lost Signal", at: 2 },
        { gameId: "game-tower", title: "Tower of Nine", at: 1 },
      ];
      localStorage.setItem("orlume-desktop-recent-v1", JSON.stringify(recent));
      window.dispatchEvent(new Event("orlume-desktop-recent"));
    });
    const recent = page.getByRole("region", { name: "Recently viewed" });
    await recent.getByText("Recently viewed stays on this computer.").waitFor();
    await recent.locator(".game-card-title").nth(1).waitFor();
    assert.deepEqual(await recent.locator(".game-card-title").allTextContents(), ["Lost Signal", "Tower of Nine"]);
    await recent.getByRole("button", { name: "View Tower of Nine" }).click();
    await page.getByRole("heading", { level: 1, name: "Tower of Nine" }).waitFor();
    await page.waitForFunction(() =>
      window.__fake.calls.some(
        (call) => call.command === "desktop_store_events" && call.args.events.some((event) => event.action === "open"),
      ),
    );
    const events = (await callsOf(page, "desktop_store_events")).flatMap((call) => call.events);
    assert.deepEqual(
      events.find((event) => event.action === "open"),
      { action: "open", gameId: "game-tower", surface: "library", list: "recent", position: 1 },
    );
    await nav(page, "Library");
    await page.getByRole("region", { name: "Recently viewed" }).getByRole("button", { name: "Clear" }).click();
    await page.getByRole("region", { name: "Recently viewed" }).waitFor({ state: "detached" });
    await page.close();
  });

  it("puts the collections text back when organising fails", async () => {
    const { page } = await open({ world: { ...DEMO_WORLD, refuse: { organize: "library_full" } } });
    await page.getByRole("button", { name: "View Lantern Keeper" }).click();
    const collections = page.getByRole("textbox", { name: "Collections" });
    await collections.fill("Cozy games, Favourites");
    await collections.press("Enter");
    await page
      .getByText(
        "Your library on this computer is too large to save this change. Remove collections you no longer use, then retry.",
      )
      .waitFor();
    assert.equal(await collections.inputValue(), "Cozy games");
    await page.close();
  });
});

describe("the downloads page", () => {
  const pages = servePages();
  const openDownloads = async (library = demoLibrary(), { clock = false, navigate = true } = {}) => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(library),
      withCommandsNotYetBuilt: true,
      library: structuredClone(DEMO_WORLD),
    });
    if (clock) await opened.page.clock.install({ time: new Date(DEMO_NOW) });
    else await opened.page.clock.setFixedTime(new Date(DEMO_NOW));
    await opened.page.reload();
    if (navigate) {
      await opened.page.getByRole("button", { name: /^Downloads/ }).click();
      await opened.page.locator(".library-download-list").waitFor();
    }
    return opened;
  };
  const rowText = (row) =>
    row.evaluate((element) => ({
      state: element.querySelector(".library-download-state")?.textContent ?? null,
      figures: element.querySelector(".library-download-figures")?.textContent ?? null,
      error: element.querySelector(".library-download-error")?.textContent ?? null,
      chip: element.querySelector(".library-chip-static")?.textContent ?? null,
      buttons: [...element.querySelectorAll(".library-download-actions button")].map(
        (button) => button.getAttribute("aria-label") ?? button.textContent,
      ),
    }));

  it("shows each row's state, figures, problem and actions in queue order", async () => {
    const { page, problems } = await openDownloads();
    assert.equal(await page.locator(".library-pill").textContent(), "4 in queue");
    const rows = page.locator(".library-download-list .library-download-row");
    const expected = [
      {
        state: "Downloading",
        figures: "860 MB of 2 GB · 12 MB/s · About 2 min left · 41%",
        error: null,
        chip: null,
        buttons: ["Pause Orbit Drift", "Cancel Orbit Drift"],
      },
      {
        state: "Queued",
        figures: "0 B of 4 GB · 0%",
        error: null,
        chip: null,
        buttons: ["Download Neon Apex next", "Pause Neon Apex", "Cancel Neon Apex"],
      },
      {
        state: "Needs attention",
        figures: "300 MB of 900 MB · 33%",
        error: "The downloaded files could not be verified. Please retry.",
        chip: null,
        buttons: ["Retry Hearth & Harvest", "Cancel Hearth & Harvest"],
      },
      {
        state: "Paused",
        figures: "120 MB of 1.1 GB · 10%",
        error: null,
        chip: null,
        buttons: ["Resume Paper Knight", "Cancel Paper Knight"],
      },
      { state: "Complete", figures: "1.5 GB of 1.5 GB · 100%", error: null, chip: "Updated", buttons: ["Play"] },
      { state: "Complete", figures: "3.2 GB of 3.2 GB · 100%", error: null, chip: null, buttons: ["Update and play"] },
      {
        state: "Complete",
        figures: "640 MB of 640 MB · 100%",
        error: null,
        chip: null,
        buttons: ["Start Tide Tiles", "Start Level Editor", "Play"],
      },
    ];
    assert.equal(await rows.count(), expected.length);
    for (const [index, row] of expected.entries())
      assert.deepEqual(await rowText(rows.nth(index)), row, `row ${index}`);
    const actions = [
      ["Download Neon Apex next", { gameId: "game-racer", action: "prioritize" }],
      ["Pause Orbit Drift", { gameId: "game-orbit", action: "pause" }],
      ["Retry Hearth & Harvest", { gameId: "game-farm", action: "retry" }],
      ["Resume Paper Knight", { gameId: "game-knight", action: "resume" }],
      ["Cancel Paper Knight", { gameId: "game-knight", action: "cancel" }],
    ];
    for (const [index, [label]] of actions.entries()) {
      await page.getByRole("button", { name: label }).click();
      await waitForCalls(page, "desktop_download", index + 1);
    }
    assert.deepEqual(
      await callsOf(page, "desktop_download"),
      actions.map(([, call]) => call),
    );
    // A complete row's play button says what runs while its action runs.
    await page.evaluate(() => {
      window.__held = window.__fake.hold("desktop_download");
    });
    const lantern = page.locator(".library-download-row", { hasText: "Lantern Keeper" });
    await lantern.getByRole("button", { name: "Play" }).click();
    await lantern.getByRole("button", { name: "Starting…" }).waitFor();
    await page.evaluate(() => window.__held.then((held) => held.resolve(null)));
    await lantern.getByRole("button", { name: "Play" }).waitFor();
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("names the wait, the update and the checking states, and hides the state offline", async () => {
    const library = librarySnapshot(1, [
      libraryItem({
        gameId: "g-schedule",
        title: "Scheduled One",
        status: "queued",
        waiting: "schedule",
        installed: false,
      }),
      libraryItem({
        gameId: "g-playing",
        title: "Playing One",
        status: "paused",
        waiting: "playing",
        installed: false,
        priority: 1,
      }),
      libraryItem({
        gameId: "g-update",
        title: "Update One",
        status: "downloading",
        received: 0,
        total: 0,
        priority: 2,
      }),
      libraryItem({ gameId: "g-update-q", title: "Queued Update", status: "queued", priority: 3 }),
      libraryItem({
        gameId: "g-failed",
        title: "Failed One",
        status: "failed",
        installed: false,
        problem: "download_deferred",
        priority: 4,
      }),
    ]);
    const { page } = await openDownloads(library);
    const rows = page.locator(".library-download-list .library-download-row");
    const seen = [];
    for (let index = 0; index < 5; index += 1) {
      const { state, figures, error } = await rowText(rows.nth(index));
      seen.push([state, figures, error]);
    }
    assert.deepEqual(seen, [
      ["Scheduled", "Checking the download", null],
      ["Paused while playing", "Checking the download", null],
      ["Updating", "Checking the download", null],
      ["Update queued", "Checking the download", null],
      ["Needs attention", null, "The download could not complete. Please retry."],
    ]);
    await page.evaluate(() => window.__fake.setOnline(false));
    await page.waitForFunction(() => document.querySelectorAll(".library-download-state").length === 0);
    await page.close();
  });

  it("says Waiting for data… once a download stops receiving for 5 seconds, and its speed again when data arrives", async () => {
    const library = demoLibrary();
    const { page } = await openDownloads(library, { clock: true });
    const figures = page
      .locator(".library-download-row", { hasText: "Orbit Drift" })
      .locator(".library-download-figures");
    assert.equal(await figures.textContent(), "860 MB of 2 GB · 12 MB/s · About 2 min left · 41%");
    await page.clock.runFor(4_000);
    assert.match(await figures.textContent(), /12 MB\/s/);
    await page.clock.runFor(1_500);
    await page.waitForFunction(() =>
      document.querySelector(".library-download-figures")?.textContent.includes("Waiting for data…"),
    );
    const moved = structuredClone(library);
    moved.revision = 2;
    moved.items[1].received = 900 * MIB;
    await push(page, libraryStatus(moved));
    await page.waitForFunction(() =>
      document.querySelector(".library-download-figures")?.textContent.includes("12 MB/s"),
    );
    await page.close();
  });

  it("resumes paused updates and updates a waiting game", async () => {
    const library = demoLibrary();
    library.preferences.pauseUpdates = true;
    library.preferences.bytesPerSecond = 5 * MIB;
    const { page } = await openDownloads(library);
    await page.getByText("Automatic updates are paused. Games update when you press Play.").waitFor();
    const waiting = page.getByRole("region", { name: "Updates waiting" });
    assert.deepEqual(await waiting.locator("li .library-note").allTextContents(), ["Updates when you play"]);
    await page.getByRole("button", { name: "Resume", exact: true }).click();
    await waitForCalls(page, "desktop_manage_library", 2);
    assert.deepEqual((await callsOf(page, "desktop_manage_library")).at(-1), {
      action: { kind: "preferences", preferences: { ...library.preferences, pauseUpdates: false } },
    });
    await waiting.getByRole("button", { name: "Update Hollow Bell now" }).click();
    await waitForCalls(page, "desktop_download", 1);
    assert.deepEqual(await callsOf(page, "desktop_download"), [{ gameId: "game-hollow", action: "update" }]);
    await page.close();
  });

  it("asks about a download short of space: Try again resumes it, Cancel cancels it", async () => {
    for (const [button, action] of [
      ["Try again", "resume"],
      ["Cancel", "cancel"],
    ]) {
      const space = { neededBytes: 12 * GIB, availableBytes: 3.5 * GIB, disk: "Games SSD" };
      const library = librarySnapshot(1, [
        libraryItem({
          gameId: "game-colony",
          title: "Red Colony",
          status: "failed",
          installed: false,
          problem: "not_enough_space",
          space,
          total: 12 * GIB,
        }),
      ]);
      // The dialog belongs to the whole page: it opens wherever the player is.
      const { page } = await openDownloads(library, { navigate: false });
      const dialog = page.getByRole("dialog", { name: "Not enough space to install Red Colony" });
      await dialog.getByText("It needs 12 GB. 3.5 GB is free on Games SSD.").waitFor();
      await dialog.getByRole("button", { name: button, exact: true }).click();
      await waitForCalls(page, "desktop_download", 1);
      assert.deepEqual(await callsOf(page, "desktop_download"), [{ gameId: "game-colony", action }]);
      await dialog.waitFor({ state: "detached" });
      await page.close();
    }
  });

  it("says so when nothing downloads", async () => {
    const { page } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(librarySnapshot(1, [])),
      withCommandsNotYetBuilt: true,
      library: {},
    });
    await page.getByRole("button", { name: /^Downloads/ }).click();
    await page.getByRole("heading", { name: "Nothing downloading" }).waitFor();
    assert.equal(await page.locator(".library-pill").textContent(), "0 in queue");
    await page.close();
  });
});
