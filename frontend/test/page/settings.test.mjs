import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, servePages } from "./harness.mjs";
import { DEMO_NOW, DEMO_WORLD, demoLibrary } from "./library-demo.mjs";
import { connectedWith, libraryStatus, MIB } from "./library-states.mjs";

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
const managed = async (page) =>
  (await callsOf(page, "desktop_manage_library"))
    .map((call) => call.action)
    .filter((action) => action.kind !== "check_updates");

describe("the settings sections", () => {
  const pages = servePages();
  const openSettings = async ({ library = demoLibrary(), world = DEMO_WORLD } = {}) => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(library),
      withCommandsNotYetBuilt: true,
      library: structuredClone(world),
    });
    await opened.page.clock.setFixedTime(new Date(DEMO_NOW));
    await opened.page.reload();
    await opened.page.getByRole("button", { name: /^Account menu/ }).click();
    await opened.page.getByRole("menuitem", { name: "Settings" }).click();
    await opened.page.locator("#settings-computer").waitFor();
    return opened;
  };

  it("Downloads: sends each change at once with the snapshot's notifications, and puts the values back when it fails", async () => {
    const library = demoLibrary();
    library.preferences = {
      notifications: true,
      bytesPerSecond: 0,
      pauseWhilePlaying: true,
      scheduleStart: 450,
      scheduleEnd: 450,
      pauseUpdates: false,
    };
    const { page, problems } = await openSettings({ library });
    const section = page.locator("#settings-downloads");
    await section.getByText("Any time", { exact: true }).waitFor();
    const start = section.getByRole("combobox", { name: "Download start time" });
    const options = await start.locator("option").allTextContents();
    assert.equal(options.length, 25);
    assert.deepEqual(options.slice(6, 10), ["6 AM", "7 AM", "7:30 AM", "8 AM"]);
    assert.deepEqual(
      await section.getByRole("combobox", { name: "Download bandwidth limit" }).locator("option").allTextContents(),
      ["No limit", "1 MB/s", "5 MB/s", "10 MB/s", "25 MB/s", "50 MB/s"],
    );
    await section.getByRole("combobox", { name: "Download bandwidth limit" }).selectOption({ label: "25 MB/s" });
    await waitForCalls(page, "desktop_manage_library", 2);
    await section.getByRole("switch", { name: "Pause automatic updates" }).check();
    await waitForCalls(page, "desktop_manage_library", 3);
    await start.selectOption({ label: "1 PM" });
    await waitForCalls(page, "desktop_manage_library", 4);
    const base = library.preferences;
    assert.deepEqual(await managed(page), [
      { kind: "preferences", preferences: { ...base, bytesPerSecond: 25 * MIB } },
      { kind: "preferences", preferences: { ...base, bytesPerSecond: 25 * MIB, pauseUpdates: true } },
      {
        kind: "preferences",
        preferences: { ...base, bytesPerSecond: 25 * MIB, pauseUpdates: true, scheduleStart: 780 },
      },
    ]);
    assert.equal(await section.getByText("Any time", { exact: true }).count(), 0);

    await page.evaluate(() => {
      window.__library.refuse = { preferences: "storage_unavailable" };
    });
    // A plain click: the switch turns back by itself when the change fails.
    await section.getByRole("switch", { name: "Pause downloads while playing" }).click();
    await page.getByText("Orlume could not save the game. Check your available storage and retry.").waitFor();
    assert.equal(await section.getByRole("switch", { name: "Pause downloads while playing" }).isChecked(), true);
    assert.equal(await section.getByRole("combobox", { name: "Download bandwidth limit" }).inputValue(), "0");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("Storage: shows the figures and each management problem, moves the library after a confirmation and clears unused downloads", async () => {
    const library = demoLibrary();
    const { page } = await openSettings({ library });
    const section = page.locator("#settings-storage");
    const figures = await section
      .locator("dl > div")
      .evaluateAll((rows) =>
        rows.map((row) => [row.querySelector("dt").textContent, row.querySelector("dd").textContent]),
      );
    assert.deepEqual(figures, [
      ["Orlume games", "3 GB"],
      ["Available on this drive", "120 GB"],
      ["Unused downloads", "512 MB"],
      ["Location", "/home/demo/Games/Orlume"],
    ]);
    const problems = [
      ["storage_unavailable", "Reconnect your library drive or check its available space, then retry."],
      [
        "library_full",
        "Your library on this computer is too large to save more changes. Your installed games are retained. Remove collections you no longer use.",
      ],
      ["busy", "The library action could not finish. Your installed games are retained. Please retry."],
    ];
    for (const [index, [code, text]] of problems.entries()) {
      await push(page, libraryStatus({ ...library, revision: 2 + index, managementProblem: code }));
      await section.getByRole("alert").filter({ hasText: text }).waitFor();
    }
    await section.getByRole("button", { name: "Clear unused downloads" }).click();
    await waitForCalls(page, "desktop_manage_library", 2);
    await section.getByRole("button", { name: "Refresh" }).click();
    await waitForCalls(page, "desktop_manage_library", 3);
    assert.deepEqual(await managed(page), [{ kind: "clear_cache" }, { kind: "refresh_storage" }]);

    await page.evaluate(() =>
      window.__fake.rejectOnce("desktop_move_library", "Stop games and pause downloads before moving the library."),
    );
    await section.getByRole("button", { name: "Move library…" }).click();
    const dialog = page.getByRole("dialog", { name: "Move your game library?" });
    await dialog
      .getByText(
        "Stop games and pause downloads first. Orlume will verify the copies before switching locations. Your saves stay where they are.",
      )
      .waitFor();
    await dialog.getByRole("button", { name: "Choose location…" }).click();
    await page.getByText("Stop games and pause downloads before moving the library.").waitFor();
    assert.deepEqual(await callsOf(page, "desktop_move_library"), [{}]);

    await push(
      page,
      libraryStatus({
        ...library,
        revision: 9,
        movingStorage: true,
        storage: { ...library.storage, reclaimableBytes: 0 },
      }),
    );
    await section.getByText("Moving and verifying your library… Keep Orlume Games open.").waitFor();
    for (const name of ["Move library…", "Clear unused downloads", "Refresh"])
      assert.equal(await section.getByRole("button", { name }).isDisabled(), true, name);
    await page.close();
  });

  it("On this computer: reads the desktop preferences, changes one at a time, and offers a retry when the read fails", async () => {
    const { page } = await openSettings();
    const section = page.locator("#settings-computer");
    const login = section.getByRole("switch", { name: "Open at login" });
    await page.waitForFunction(() => document.querySelector("#settings-computer [role=switch]")?.checked === true);
    assert.equal(await section.getByText("Start Orlume Games in the menu bar when you sign in.").count(), 1);
    await section.getByRole("switch", { name: "Notifications" }).check();
    await waitForCalls(page, "desktop_preferences", 2);
    await login.uncheck();
    await waitForCalls(page, "desktop_preferences", 3);
    assert.deepEqual(
      (await callsOf(page, "desktop_preferences")).map((call) => call.changes),
      [null, { notifications: true }, { openAtLogin: false }],
    );
    await page.waitForFunction(() => document.querySelector("#settings-computer [role=switch]")?.checked === false);
    assert.equal(await section.getByRole("switch", { name: "Notifications" }).isChecked(), true);

    await page.evaluate(() => window.__fake.rejectOnce("desktop_preferences", "Could not change login startup"));
    await login.click();
    await page.getByText("Could not change login startup").waitFor();
    assert.equal(await login.isChecked(), false);

    const analytics = section.getByRole("switch", { name: "Share product analytics" });
    assert.equal(await analytics.isChecked(), true);
    await analytics.uncheck();
    await waitForCalls(page, "desktop_analytics_preference", 2);
    assert.deepEqual(
      (await callsOf(page, "desktop_analytics_preference")).map((call) => call.share),
      [null, false],
    );
    await page.close();

    const failing = await openSettings({ world: { ...DEMO_WORLD, desktop: "fails", analytics: "fails" } });
    const retry = failing.page.getByRole("button", { name: "Retry desktop settings" });
    await retry.waitFor();
    const computer = failing.page.locator("#settings-computer");
    assert.equal(await computer.getByRole("switch", { name: "Open at login" }).isDisabled(), true);
    assert.equal(await computer.getByText("Available to signed-in adult accounts. Nothing is collected.").count(), 1);
    assert.equal(await computer.getByRole("switch", { name: "Share product analytics" }).isDisabled(), true);
    await retry.click();
    await waitForCalls(failing.page, "desktop_preferences", 2);
    await failing.page.close();
  });
});
