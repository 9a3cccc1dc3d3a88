import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, PLAYER, statusFixture, servePages, waitForRoute } from "./harness.mjs";
import { connectedWith, librarySnapshot } from "./library-states.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);
const PRESENTATION_KEY = "orlume-desktop-presentation-v1";

const commandCalls = (calls, command) => calls.filter((call) => call.command === command);
/** What the program answers today for a command it has no row for. */
const screens = (calls) =>
  commandCalls(calls, "desktop_analytics")
    .filter((call) => call.args.event === "$screen")
    .map((call) => call.args.properties.$screen_name);

async function route(page) {
  return page
    .locator("#main-content")
    .evaluate((main) => ({ page: main.dataset.page, game: main.dataset.game ?? null }));
}

/** Hands the page a link the way the native side does: pending slot, then "desktop-link". */
async function sendLink(page, link) {
  await page.evaluate((pending) => {
    window.__fake.pendingLink = pending;
    window.__fake.emit("desktop-link");
  }, link);
}

/** Reloads the page with scripts that run in it after the fake native side exists and before the page. */
async function reloadWith(page, script, argument) {
  await page.addInitScript(script, argument);
  await page.reload();
}

describe("the main page shell", () => {
  const pages = servePages();

  const open = (options = { connect: CONNECTED }) =>
    openPage(pages.browser.context, `${pages.server.origin}/`, options);

  it("boots by taking the pending link, reading the update status, asking for the payment view and giving the window the computed background", async () => {
    const { page, problems, calls } = await open();
    await reloadWith(page, () => {
      window.__fake.pendingLink = { kind: "page", page: "library" };
    });
    await waitForRoute(page, { page: "library" });
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_checkout_state"));
    await page.waitForFunction(() => window.__fake.calls.filter((call) => call.args.event === "$screen").length === 2);
    const made = await calls();
    assert.equal(commandCalls(made, "desktop_take_link").length, 1);
    assert.deepEqual(
      commandCalls(made, "desktop_update").map((call) => call.args),
      [{ action: "status" }],
    );
    assert.deepEqual(
      commandCalls(made, "desktop_checkout_state").map((call) => call.args),
      [{}],
    );
    assert.deepEqual(
      commandCalls(made, "desktop_set_theme").map((call) => call.args),
      [{ theme: null, background: "#fff" }],
    );
    assert.equal(commandCalls(made, "desktop_connect").length, 1);
    assert.deepEqual(screens(made), ["home", "library"]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("applies the stored theme to the document and the window, and follows the system scheme", async () => {
    const cases = [
      { stored: { theme: "dark", view: "grid" }, system: "light", theme: "dark", background: "#0a0a0a", sent: "dark" },
      { stored: { theme: "light" }, system: "dark", theme: "light", background: "#fff", sent: "light" },
      { stored: { theme: "blue" }, system: "light", theme: "light", background: "#fff", sent: null },
      { stored: "not json", system: "dark", theme: "dark", background: "#0a0a0a", sent: null },
    ];
    for (const wanted of cases) {
      const { page, calls } = await open();
      await page.emulateMedia({ colorScheme: wanted.system });
      await reloadWith(page, ([key, value]) => localStorage.setItem(key, value), [
        PRESENTATION_KEY,
        typeof wanted.stored === "string" ? wanted.stored : JSON.stringify(wanted.stored),
      ]);
      await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_set_theme"));
      const label = JSON.stringify(wanted.stored);
      assert.equal(await page.locator("html").getAttribute("data-theme"), wanted.theme, label);
      assert.deepEqual(
        commandCalls(await calls(), "desktop_set_theme").map((call) => call.args),
        [{ theme: wanted.sent, background: wanted.background }],
        label,
      );
      await page.close();
    }

    const { page, calls } = await open();
    await page.emulateMedia({ colorScheme: "light" });
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_set_theme"));
    await page.emulateMedia({ colorScheme: "dark" });
    await page.waitForFunction(
      () => window.__fake.calls.filter((call) => call.command === "desktop_set_theme").length === 2,
    );
    assert.deepEqual(commandCalls(await calls(), "desktop_set_theme").at(-1).args, {
      theme: null,
      background: "#0a0a0a",
    });
    assert.equal(await page.locator("html").getAttribute("data-theme"), "dark");
    await page.close();
  });

  it("says so when the window appearance cannot be updated", async () => {
    // Signed out, so no other failure (the refused game-update check) takes the error notice.
    const { page } = await open({ connect: [] });
    await reloadWith(page, () => window.__fake.reject("desktop_set_theme", "window is gone"));
    await page.getByText("The window appearance could not be updated.").waitFor();
    assert.equal(await page.locator("html").getAttribute("data-theme"), "light");
    await page.close();
  });

  it("follows accepted links and drops every other one without a trace", async () => {
    const { page, calls } = await open();
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    const accepted = [
      [{ kind: "page", page: "games" }, { page: "discover" }],
      [
        { kind: "game", game: "game_7" },
        { page: "discover", game: "game_7", via: "link" },
      ],
      [
        { kind: "mod", slug: "quillmere" },
        { page: "mods", game: "quillmere" },
      ],
      [{ kind: "private_test", requestId: 4 }, { page: "library" }],
      [{ kind: "settings", section: "storage" }, { page: "settings" }],
      [{ kind: "settings" }, { page: "settings" }],
      [{ kind: "profile", handle: "ada_99" }, { page: "friends" }],
      [{ kind: "conversation", playerId: "player-bo" }, { page: "messages" }],
      // The social pages follow it: no invitation comes back, so its "unavailable" dialog opens.
      [{ kind: "invite", invitationId: "inv_1" }, { page: "party" }, "This invite isn’t available"],
      [{ kind: "party", partyId: "party_1" }, { page: "party" }],
    ];
    for (const [link, expected, dialog] of accepted) {
      await page.getByRole("button", { name: "Orlume Games home" }).click();
      await waitForRoute(page, { page: "home" });
      await sendLink(page, link);
      await waitForRoute(page, expected);
      if (dialog) await page.getByRole("dialog", { name: dialog }).getByRole("button", { name: "OK" }).click();
    }
    const viewed = commandCalls(await calls(), "desktop_analytics").filter((call) => call.args.event === "game_viewed");
    assert.deepEqual(
      viewed.map((call) => call.args.properties),
      [{ game_id: "game_7", source: "link" }],
    );

    const dropped = [
      [{ kind: "mod", slug: "otherworld" }, "another mod"],
      [{ kind: "game", game: ".." }, "an id of dots"],
      [{ kind: "game", game: "a".repeat(129) }, "a 129-character id"],
      [{ kind: "profile", handle: "Ada_99" }, "an upper-case handle"],
      [{ kind: "settings", section: "privacy" }, "an unknown section"],
      [{ kind: "page", page: "store" }, "an unknown page"],
      [{ kind: "game", game: "sky", via: "link" }, "an extra member"],
      [{ kind: "private_test", requestId: "4" }, "a request id as text"],
      [{ kind: "friend", playerId: "p" }, "an unknown kind"],
      ["game_7", "a bare text"],
    ];
    await page.getByRole("button", { name: "Orlume Games home" }).click();
    await waitForRoute(page, { page: "home" });
    const recorded = (name) =>
      page.waitForFunction((wanted) => {
        const screens = window.__fake.calls.filter(
          (call) => call.command === "desktop_analytics" && call.args.event === "$screen",
        );
        return screens.at(-1)?.args.properties.$screen_name === wanted;
      }, name);
    for (const [link, reason] of dropped) {
      await recorded("home");
      const before = screens(await calls()).length;
      await sendLink(page, link);
      // A good link after the bad one: links are taken in order, so once it shows the bad one was handled.
      await sendLink(page, { kind: "page", page: "inbox" });
      await waitForRoute(page, { page: "inbox" });
      await recorded("inbox");
      assert.deepEqual(screens(await calls()).slice(before), ["inbox"], reason);
      await page.getByRole("button", { name: "Orlume Games home" }).click();
      await waitForRoute(page, { page: "home" });
    }
    await page.close();
  });

  it("keeps the last 50 routes, goes back and forward within them, and drops the forward entries on a new navigation", async () => {
    const { page } = await open();
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    for (let n = 1; n <= 51; n += 1) {
      await sendLink(page, { kind: "game", game: `game_${n}` });
      await waitForRoute(page, { page: "discover", game: `game_${n}`, via: "link" });
    }
    for (let n = 50; n >= 2; n -= 1) {
      await page.keyboard.press("Alt+ArrowLeft");
      await waitForRoute(page, { page: "discover", game: `game_${n}`, via: "link" });
    }
    await page.keyboard.press("Alt+ArrowLeft");
    await page.keyboard.press("Alt+ArrowRight");
    await waitForRoute(page, { page: "discover", game: "game_3", via: "link" });
    await page.keyboard.press("Alt+ArrowLeft");
    await waitForRoute(page, { page: "discover", game: "game_2", via: "link" });

    await page.keyboard.press("Alt+ArrowRight");
    await page.keyboard.press("Alt+ArrowRight");
    await waitForRoute(page, { page: "discover", game: "game_4", via: "link" });
    await page.keyboard.press("Alt+ArrowLeft");
    await page.keyboard.press("Alt+ArrowLeft");
    await waitForRoute(page, { page: "discover", game: "game_2", via: "link" });
    await sendLink(page, { kind: "page", page: "library" });
    await waitForRoute(page, { page: "library" });
    await page.keyboard.press("Alt+ArrowRight");
    await page.keyboard.press("Alt+ArrowLeft");
    await waitForRoute(page, { page: "discover", game: "game_2", via: "link" });
    await page.keyboard.press("Alt+ArrowRight");
    await waitForRoute(page, { page: "library" });
    await page.close();
  });

  it("draws the caption buttons and hands their presses and the header's drag to the window", async () => {
    const { page, calls } = await open();
    await reloadWith(page, () => window.__fake.reply("plugin:window|is_maximized", true));
    await page.getByRole("button", { name: "Restore" }).waitFor();
    assert.equal(await page.getByRole("button", { name: "Restore" }).getAttribute("title"), "Restore Down");
    for (const name of ["Minimize", "Restore", "Close"]) await page.getByRole("button", { name }).click();
    const header = page.locator(".shell-header");
    // A point of the header that no control covers, from its middle outwards.
    const free = await page.evaluate(() => {
      const bar = document.querySelector(".shell-header");
      const box = bar.getBoundingClientRect();
      const y = box.top + box.height / 2;
      for (let step = 0; step < box.width / 2; step += 4) {
        for (const x of [box.left + box.width / 2 + step, box.left + box.width / 2 - step]) {
          const hit = document.elementFromPoint(x, y);
          if (hit && bar.contains(hit) && !hit.closest("button, a, input, [role='button']")) return { x, y };
        }
      }
      return null;
    });
    assert.ok(free, "the header has room to drag");
    await page.mouse.move(free.x, free.y);
    await page.mouse.down();
    await page.mouse.up();
    await page.mouse.dblclick(free.x, free.y);
    const windowCalls = (await calls()).filter(
      (call) => call.command.startsWith("plugin:window|") && !call.command.includes("|is_"),
    );
    assert.deepEqual(
      windowCalls.map((call) => call.command.slice("plugin:window|".length)),
      ["minimize", "toggle_maximize", "close", "start_dragging", "start_dragging", "internal_toggle_maximize"],
    );
    assert.equal(await header.getAttribute("data-frame"), "windows");
    assert.equal(await header.getAttribute("data-drag-region"), "deep");
    await page.close();
  });

  it("asks before quitting on Ctrl+Q and toggles full-screen on F11", async () => {
    const { page, calls } = await open();
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    await page.keyboard.press("F11");
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_toggle_fullscreen"));
    await page.keyboard.press("Control+q");
    await page.getByText("Quit Orlume Games?").waitFor();
    assert.equal(commandCalls(await calls(), "desktop_quit").length, 0);
    await page.close();
  });

  it("shows the account menu and runs the sign-out as a shell action, with its failure in the error notice", async () => {
    const { page, calls } = await open();
    await page.evaluate(() => window.__fake.reject("desktop_sign_out", "unavailable"));
    const button = page.getByRole("button", { name: `Account menu for ${PLAYER.name}` });
    await button.click();
    const menu = page.getByRole("menu", { name: "Account" });
    assert.ok((await menu.textContent()).startsWith(`${PLAYER.name}@${PLAYER.handle}`));
    await page.keyboard.press("Escape");
    await menu.waitFor({ state: "detached" });
    // The demo player has a party invitation waiting.
    assert.equal(
      await page.evaluate(() => document.activeElement?.getAttribute("aria-label")),
      `Account menu for ${PLAYER.name}, 1 invite`,
    );

    await button.click();
    await page.getByRole("menuitem", { name: "Sign out" }).click();
    await page.getByText("Sign-out could not finish. Please try again.").waitFor();
    assert.equal(commandCalls(await calls(), "desktop_sign_out").length, 1);
    await page.close();
  });

  // The page's menus follow the menu pattern: focus moves into the menu, the arrows, Home and End move
  // it among the items (wrapping), Escape returns it to the button, and the focused item is drawn apart.
  // The header's menus on the home page; a game's and a mod's one-item menus on their pages, on Windows.
  const ON_WINDOWS = {
    connect: connectedWith(librarySnapshot(1, [], { target: "windows-amd64" })),
    withCommandsNotYetBuilt: true,
    store: {},
    game: {},
  };
  const showGame = async (page) => {
    await page.locator(".store-home").waitFor();
    await sendLink(page, { kind: "game", game: "hollow" });
    await page.locator(".game-page .game-title-row h1").waitFor();
  };
  const showQuillMere = async (page) => {
    await sendLink(page, { kind: "page", page: "mods" });
    await page.getByRole("button", { name: "View QuillMere" }).click();
  };
  for (const { menu, button, width, first, last, options, reach } of [
    { menu: "Account", button: /^Account menu for/, width: 1180, first: "Account", last: "Sign out" },
    { menu: "More", button: /^More$/, width: 1000, first: "Shop", last: "Ideas" },
    {
      menu: "a game's More options",
      button: /^More options$/,
      width: 1180,
      first: "Report game",
      last: "Report game",
      options: ON_WINDOWS,
      reach: showGame,
    },
    {
      menu: "a mod's Manage",
      button: /^Manage QuillMere$/,
      width: 1180,
      first: "Uninstall QuillMere",
      last: "Uninstall QuillMere",
      options: ON_WINDOWS,
      reach: showQuillMere,
    },
  ]) {
    it(`moves focus through ${menu} menu by keyboard and marks the focused item`, async () => {
      const { page } = await open(options);
      await page.setViewportSize({ width, height: 700 });
      await reach?.(page);
      const trigger = page.getByRole("button", { name: button });
      await trigger.focus();
      await page.keyboard.press("Enter");
      const focused = () =>
        page.evaluate(() => ({
          name: document.activeElement.textContent.trim(),
          role: document.activeElement.getAttribute("role"),
          fill: getComputedStyle(document.activeElement).backgroundColor,
          outline: getComputedStyle(document.activeElement).outlineStyle,
        }));
      await page.getByRole("menu").waitFor();
      const entered = await focused();
      assert.deepEqual([entered.name, entered.role], [first, "menuitem"]);
      assert.equal(entered.outline, "solid", "the focused item has a visible ring");
      assert.notEqual(entered.fill, "rgba(0, 0, 0, 0)", "and a fill");
      await page.keyboard.press("End");
      assert.equal((await focused()).name, last);
      await page.keyboard.press("ArrowDown");
      assert.equal((await focused()).name, first, "down from the last item wraps to the first");
      await page.keyboard.press("ArrowUp");
      assert.equal((await focused()).name, last, "up from the first wraps to the last");
      await page.keyboard.press("Home");
      assert.equal((await focused()).name, first, "Home goes to the first item");
      await page.keyboard.press("ArrowDown");
      if (first !== last) assert.notEqual((await focused()).name, first);
      // No key of the menu's scrolls the page or lets the focus leave it.
      assert.equal((await focused()).role, "menuitem");
      await page.keyboard.press("Escape");
      await page.getByRole("menu").waitFor({ state: "detached" });
      assert.match(
        await page.evaluate(
          () => document.activeElement.getAttribute("aria-label") ?? document.activeElement.textContent.trim(),
        ),
        button,
        "Escape gives the focus back to the button",
      );
      await trigger.press("ArrowUp");
      assert.equal((await focused()).name, last, "up on the button opens the menu at its last item");
      await page.close();
    });
  }

  it("checks for game updates once signed in, and again on focus only after five minutes; a refusal shows in the error notice", async () => {
    const { page, calls } = await open({ connect: CONNECTED, library: { refuse: { check_updates: "unavailable" } } });
    await page.clock.install({ time: new Date("2026-03-01T10:00:00Z") });
    await page.reload();
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    const checks = async () =>
      commandCalls(await calls(), "desktop_manage_library").map((call) => call.args.action.kind);
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_manage_library"));
    assert.deepEqual(await checks(), ["check_updates"]);
    await page.getByText("Could not check for game updates. Try again from your library.").waitFor();

    const refocus = () => page.evaluate(() => (window.__fake.setFocused(false), window.__fake.setFocused(true)));
    // The page's clock runs in real time until paused: pause it a second after the first check was
    // seen, so a slow machine cannot carry the next focus past the five minutes on its own.
    const seen = await page.evaluate(() => Date.now());
    await page.clock.pauseAt(seen + 1_000);
    await page.clock.fastForward(289_000);
    await refocus();
    assert.deepEqual(await checks(), ["check_updates"]);
    await page.clock.fastForward(10_000);
    await refocus();
    await page.waitForFunction(
      () => window.__fake.calls.filter((call) => call.command === "desktop_manage_library").length === 2,
    );
    assert.deepEqual(await checks(), ["check_updates", "check_updates"]);
    await page.clock.resume(); // the clock belongs to the browser context the next test's page shares
    await page.close();
  });

  it("fits the minimum window and each header width just above a threshold: nothing overflows and the header keeps clear of the caption buttons", async () => {
    // Just above each width where an entry leaves the bar, and at both ends of the widths where every
    // entry stays but the palette trigger folds to its icon to make room beside the caption buttons.
    for (const [width, height] of [
      [760, 560],
      [980, 800],
      [1060, 800],
      [1167, 800],
      [1180, 800],
    ]) {
      const { page } = await open();
      await page.setViewportSize({ width, height });
      await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
      // The connected state has a download in progress: at 1180 px its percent shows beside the button.
      if (width === 1180) await page.getByRole("button", { name: /^Downloads, \d+% downloaded$/ }).waitFor();
      const layout = await page.evaluate(() => {
        const box = (element) => element.getBoundingClientRect();
        const captions = box(document.querySelector(".caption-buttons"));
        const row = [...document.querySelectorAll(".header-row > *, .header-actions > *")].map(box);
        // Every entry in the bar, left to right: the wordmark, each navigation entry shown, then the rest.
        const shown = [...document.querySelectorAll(".header-row > :not(.main-nav), .main-nav > *")].filter(
          (element) => box(element).width > 0,
        );
        const entries = shown
          .map((element) => ({ name: element.textContent.trim(), ...box(element).toJSON() }))
          .sort((a, b) => a.left - b.left);
        return {
          scrollWidth: document.documentElement.scrollWidth,
          clientWidth: document.documentElement.clientWidth,
          clear: row.every((item) => item.right <= captions.left),
          overlapping: entries
            .slice(1)
            .flatMap((entry, index) =>
              entries[index].right > entry.left ? [`${entries[index].name} / ${entry.name}`] : [],
            ),
          headerHeight: box(document.querySelector(".shell-header")).height,
        };
      });
      assert.equal(layout.scrollWidth, layout.clientWidth, `${width}x${height}`);
      assert.ok(layout.clear, `${width}x${height}`);
      assert.deepEqual(layout.overlapping, [], `${width}x${height}`);
      assert.equal(layout.headerHeight, 64);
      await page.close();
    }
  });
});
