import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { openPage, statusFixture, servePages, untilOnPausedClock as until } from "./harness.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "social", "game_checkout"].map(statusFixture);
const START = new Date("2026-03-01T10:00:00Z").getTime();

const required = (fields = {}) => ({
  version: "2.0.1",
  highlights: ["Faster downloads"],
  required: true,
  phase: "downloading",
  received: 0,
  total: 100,
  ...fields,
});

/** The library fixture with its one game in the given launch state. */
function libraryWith(launch, revision) {
  const message = statusFixture("library");
  message.library.revision = revision;
  message.library.items[0].launch = launch;
  return message;
}

/** The main page, connected, on a paused fake clock that moves only when the test runs it. */
async function openConnected(browser, origin, connect = CONNECTED) {
  const opened = await openPage(browser.context, `${origin}/`, { connect });
  const hasCalled = (command) =>
    opened.page.evaluate((name) => window.__fake.calls.some((call) => call.command === name), command);
  await until(opened.page, () => hasCalled("desktop_update"), "the update status request");
  const emit = (event, payload = null) =>
    opened.page.evaluate(([name, value]) => window.__fake.emit(name, value), [event, payload]);
  const callsOf = async (command) => (await opened.calls()).filter((call) => call.command === command);
  return { ...opened, emit, callsOf, hasCalled };
}

describe("the main page's overlays", () => {
  const pages = servePages();
  before(async () => {
    await pages.browser.context.clock.install({ time: START });
    await pages.browser.context.clock.pauseAt(START + 1_000);
  });

  it("asks for the update status at boot", async () => {
    const { page, callsOf } = await openConnected(pages.browser, pages.server.origin);
    assert.deepEqual(
      (await callsOf("desktop_update")).map((call) => call.args),
      [{ action: "status" }],
    );
    await page.close();
  });

  it("acknowledges a quit request at once, asks “Quit Orlume Games?” and quits on confirmation", async () => {
    const { page, emit, callsOf, problems } = await openConnected(pages.browser, pages.server.origin);
    await emit("desktop-quit-requested");
    const dialog = page.getByRole("dialog", { name: "Quit Orlume Games?" });
    await dialog.waitFor();
    assert.equal((await callsOf("desktop_quit_shown")).length, 1);
    assert.equal(
      await dialog.locator("p").textContent(),
      "This closes the app and stops Orlume Games in the background. You can open it again whenever you’re ready.",
    );
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), "Keep open");
    await dialog.getByRole("button", { name: "Quit Orlume Games" }).click();
    await dialog.waitFor({ state: "detached" });
    assert.equal((await callsOf("desktop_quit")).length, 1);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("closes the quit confirmation with Escape without quitting", async () => {
    const { page, emit, callsOf } = await openConnected(pages.browser, pages.server.origin);
    await emit("desktop-quit-requested");
    await page.getByRole("dialog", { name: "Quit Orlume Games?" }).waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("dialog", { name: "Quit Orlume Games?" }).waitFor({ state: "detached" });
    assert.equal((await callsOf("desktop_quit")).length, 0);
    await page.close();
  });

  it("names the running game in the quit confirmation and holds a required update until the game stops", async () => {
    const { page, emit } = await openConnected(pages.browser, pages.server.origin, [
      ...CONNECTED,
      libraryWith("running", 10),
    ]);
    await emit("desktop-quit-requested");
    const dialog = page.getByRole("dialog", { name: "Quit Orlume Games?" });
    await dialog.waitFor();
    assert.equal(
      await dialog.locator("p").textContent(),
      "Lantern Keeper will close. Unsaved progress may be lost. This closes the app and stops Orlume Games in the background. You can open it again whenever you’re ready.",
    );
    await dialog.getByRole("button", { name: "Keep open" }).click();
    await dialog.waitFor({ state: "detached" });

    await emit("desktop-update", required());
    await page.clock.runFor(100);
    assert.equal(await page.getByRole("alertdialog").count(), 0, "nothing shows while the game runs");
    await page.evaluate((message) => window.__fake.status(message), libraryWith("idle", 11));
    await page.getByRole("alertdialog").getByRole("heading", { name: "New Orlume Update" }).waitFor();
    await page.close();
  });

  it("asks about a download short of space and resumes it on “Try again”, once", async () => {
    const short = libraryWith("idle", 10);
    Object.assign(short.library.items[0], {
      status: "paused",
      installed: false,
      received: 0,
      problem: "not_enough_space",
      space: { neededBytes: 5 * 1024 ** 3, availableBytes: 1.5 * 1024 ** 3, disk: "/home" },
    });
    const { page, callsOf } = await openConnected(pages.browser, pages.server.origin, [...CONNECTED, short]);
    const dialog = page.getByRole("dialog", { name: "Not enough space to install Lantern Keeper" });
    await dialog.waitFor();
    assert.equal(await dialog.locator("p").textContent(), "It needs 5 GB. 1.5 GB is free on /home.");
    await page.clock.runFor(100); // a frame for the page to settle: the paused clock holds them
    await dialog.getByRole("button", { name: "Try again" }).click();
    await dialog.waitFor({ state: "detached" });
    assert.deepEqual(
      (await callsOf("desktop_download")).map((call) => call.args),
      [{ gameId: "game-lantern", action: "resume" }],
    );
    await page.close();
  });

  it("drives a required update from the release notes through progress, a refused install and a retry", async () => {
    const { page, emit, callsOf, problems } = await openConnected(pages.browser, pages.server.origin);
    await emit("desktop-update", required());
    const blocker = page.getByRole("alertdialog");
    await blocker.getByRole("heading", { name: "New Orlume Update" }).waitFor();
    assert.deepEqual(await blocker.locator("li").allTextContents(), [
      "Faster downloads",
      "And a bunch of general improvements",
    ]);
    assert.match(await blocker.textContent(), /Version 2\.0\.1.*Required update/);
    await page.keyboard.press("Escape");
    assert.ok(await blocker.isVisible(), "Escape does not close the blocker");

    await blocker.getByRole("button", { name: "Update now" }).click();
    await blocker.getByText("Step 1 of 9").waitFor();
    assert.equal(await blocker.getByRole("heading").textContent(), "Warming up Orlume Games");
    assert.equal(await blocker.getByTestId("update-percent").textContent(), "1%");

    await emit("desktop-update", required({ received: 10 }));
    await page.clock.runFor(20_000);
    await blocker.getByText("Step 2 of 9").waitFor();
    assert.equal(await blocker.getByRole("heading").textContent(), "Polishing the renderer");
    assert.equal(await blocker.getByTestId("update-percent").textContent(), "16%");
    assert.ok(await blocker.getByText("Downloading update — 16% complete").isVisible());
    assert.equal(
      await blocker.getByRole("progressbar", { name: "Update progress" }).getAttribute("aria-valuenow"),
      "16",
    );

    await page.evaluate(() => window.__fake.rejectOnce("desktop_update", "The update could not be installed."));
    const connectsBefore = (await callsOf("desktop_connect")).length;
    await emit("desktop-update", required({ received: 100, phase: "ready" }));
    await blocker.getByRole("heading", { name: "Update interrupted" }).waitFor();
    assert.ok(
      await blocker.getByText("Orlume Games couldn’t install the update. It will try again later.").isVisible(),
    );
    assert.ok(await blocker.getByRole("link", { name: "Download latest" }).isVisible());
    assert.equal((await callsOf("desktop_connect")).length, connectsBefore + 1, "a refused install reconnects");

    await blocker.getByRole("button", { name: "Retry update" }).click();
    await blocker.getByRole("heading", { name: "Installing update... Orlume Games will restart." }).waitFor();
    const actions = (await callsOf("desktop_update")).map((call) => call.args.action);
    assert.deepEqual(actions, ["status", "restart", "restart"]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("reports a stalled download after 61 s on the Windows frame and offers only the installer", async () => {
    const { page, emit, callsOf } = await openConnected(pages.browser, pages.server.origin);
    await emit("desktop-update", required({ received: 5 }));
    const blocker = page.getByRole("alertdialog");
    await blocker.getByRole("button", { name: "Update now" }).click();
    await blocker.getByText("Step 1 of 9").waitFor();
    await page.clock.runFor(59_000);
    assert.equal(await blocker.getByRole("heading", { name: "Update looks stuck" }).count(), 0);
    await page.clock.runFor(2_000);
    await blocker.getByRole("heading", { name: "Update looks stuck" }).waitFor();
    assert.deepEqual(await blocker.locator(".update-panel").getByRole("button").allTextContents(), ["Download latest"]);

    await page.evaluate(() => window.__fake.rejectOnce("desktop_open_website", "No browser is set up."));
    await blocker.getByRole("button", { name: "Download latest" }).click();
    await blocker.getByText("Your browser didn’t open. Go to orlume.games/download.").waitFor();
    assert.deepEqual(
      (await callsOf("desktop_open_website")).map((call) => call.args),
      [{ destination: "download" }],
    );
    await page.close();
  });

  it("waits offline after a failure and starts again 750 ms after the connection returns", async () => {
    const { page, emit, callsOf } = await openConnected(pages.browser, pages.server.origin);
    await emit("desktop-update", required());
    const blocker = page.getByRole("alertdialog");
    await blocker.getByRole("button", { name: "Update now" }).click();
    await blocker.getByText("Step 1 of 9").waitFor();
    await page.evaluate(() => window.__fake.setOnline(false));
    await emit("desktop-update", required({ phase: "failed" }));
    await blocker
      .getByText(
        "You're offline. Orlume Games will retry automatically when your connection returns. Your current installation is still safe.",
      )
      .waitFor();

    // The automatic start asks the native side to retry; that request stays open here.
    await page.evaluate(() => void window.__fake.hold("desktop_update"));
    await page.evaluate(() => window.__fake.setOnline(true));
    await page.clock.runFor(749);
    assert.equal(await blocker.getByText("Step 1 of 9").count(), 0);
    await page.clock.runFor(1);
    await blocker.getByText("Step 1 of 9").waitFor();
    assert.deepEqual((await callsOf("desktop_update")).at(-1).args, { action: "retry" });
    await page.close();
  });

  it("invites to an optional ready update, hides it after Later and shows why a restart was refused", async () => {
    const { page, emit, callsOf } = await openConnected(pages.browser, pages.server.origin);
    const optional = required({ required: false, phase: "ready", received: 100 });
    await emit("desktop-update", optional);
    const invite = page.getByTestId("update-invite");
    await invite.getByText("Update ready").waitFor();
    await page.clock.runFor(100); // a frame for the page to settle: the paused clock holds them
    await invite.getByRole("button", { name: "Later" }).click();
    await invite.waitFor({ state: "detached" });
    await emit("desktop-update", optional);
    await page.clock.runFor(100);
    assert.equal(await invite.count(), 0, "the postponed version stays hidden");

    await emit("desktop-update", { ...optional, version: "2.0.2" });
    await invite.waitFor();
    await page.evaluate(() => window.__fake.rejectOnce("desktop_update", "game_running"));
    const connectsBefore = (await callsOf("desktop_connect")).length;
    await invite.getByRole("button", { name: "Restart to update" }).click();
    await invite.getByText("Close your game first. Orlume Games won’t restart while a game is running.").waitFor();
    assert.ok(await invite.getByRole("button", { name: "Restart to update" }).isEnabled());
    assert.equal((await callsOf("desktop_connect")).length, connectsBefore, "a running game keeps the connection");
    await page.close();
  });

  it("shows the recovery screen on a render fault, reports it and records error_shown", async () => {
    const { page, emit, callsOf, hasCalled } = await openConnected(pages.browser, pages.server.origin);
    // The update flow reads the network state while it renders: a host that fails there breaks the render.
    await page.evaluate(() =>
      Object.defineProperty(Navigator.prototype, "onLine", {
        get() {
          throw new Error("host state unreadable");
        },
        configurable: true,
      }),
    );
    await emit("desktop-update", required());
    const frame = page.getByRole("alert").filter({ hasText: "Something went wrong" });
    // The paused clock holds the frames that draw the recovery screen.
    await until(page, () => frame.isVisible(), "the recovery screen");
    assert.ok(await frame.getByText("Orlume Games could not show this page. Reload to try again.").isVisible());
    assert.deepEqual(await frame.getByRole("button").allTextContents(), ["Reload", "Quit Orlume Games"]);

    const shown = (await callsOf("desktop_analytics")).filter((call) => call.args.event === "error_shown");
    assert.deepEqual(
      shown.map((call) => call.args.properties),
      [{ area: "app", code: "window_failed", recoverable: true }],
    );
    const reports = (await callsOf("desktop_report_error")).map((call) =>
      call.args.envelope.split("\n").map((line) => (line ? JSON.parse(line) : line)),
    );
    const fromBoundary = reports.filter(([, , payload]) => payload.tags.boundary === "recovery");
    assert.equal(fromBoundary.length, 1);
    // Beside it only the commands the program refuses today (no row yet), reported as native failures.
    const others = reports.filter(([, , payload]) => payload.tags.boundary !== "recovery");
    assert.deepEqual(
      others.filter(([, , payload]) => payload.tags.code !== "command_refused"),
      [],
    );
    const [, item, payload] = fromBoundary[0];
    assert.deepEqual(item, { type: "event" });
    assert.equal(payload.tags.boundary, "recovery");
    assert.equal(payload.exception.values.at(-1).value, "host state unreadable");

    await frame.getByRole("button", { name: "Quit Orlume Games" }).click();
    await until(page, () => hasCalled("desktop_quit"), "the quit command");
    await page.close();
  });
});
