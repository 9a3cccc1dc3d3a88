import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { describe, it } from "node:test";
import { joinedPrivateTest } from "./fixture-records.mjs";
import { openPage, servePages } from "./harness.mjs";
import { connectedWith, libraryItem, librarySnapshot, libraryStatus } from "./library-states.mjs";

// Pictures for a person to look at, beside the assertions.
const SHOTS = process.env.ORLUME_SHOTS_DIR ?? null;
async function shot(page, name) {
  if (!SHOTS) return;
  mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: join(SHOTS, `${name}.png`) });
}

async function sendLink(page, link) {
  await page.evaluate((pending) => {
    window.__fake.pendingLink = pending;
    window.__fake.emit("desktop-link");
  }, link);
}
const callsOf = (page, command) =>
  page.evaluate(
    (name) => window.__fake.calls.filter((call) => call.command === name).map((call) => call.args),
    command,
  );

/** The installer as a phase machine in the page: each action moves it, each status read moves it on. */
function installQuillMere() {
  const state = {
    phase: "needs_prerequisites",
    version: "2.4.1",
    folder: null,
    message: "Install Team Fortress 2 and Source SDK Base 2013 Multiplayer from Steam first.",
    missing: ["tf2", "source_sdk"],
    removable: false,
  };
  const later = [];
  const set = (phase, message, extra = {}) => Object.assign(state, { phase, message }, extra);
  window.__mod = { kinds: [] };
  window.__fake.script("desktop_mod", ({ action }) => {
    window.__mod.kinds.push(
      action.kind === "install_prerequisite" ? `install_prerequisite ${action.game}` : action.kind,
    );
    if (action.kind === "status" && later.length > 0) set(...later.shift());
    if (action.kind === "install_prerequisite") {
      state.missing = state.missing.filter((game) => game !== action.game);
      set("checking", "Steam is installing the game…");
      later.push(
        state.missing.length > 0
          ? ["needs_prerequisites", "Install Source SDK Base 2013 Multiplayer from Steam first."]
          : ["ready", "Ready to install."],
      );
    }
    if (action.kind === "install") {
      set("downloading", "Downloading QuillMere…");
      later.push(
        ["installing", "Installing QuillMere…"],
        ["installed", "QuillMere 2.4.1 is installed.", { folder: "C:/QuillMere", removable: true }],
      );
    }
    if (action.kind === "play") {
      set("launching", "Starting QuillMere…");
      later.push(["running", "QuillMere is running."], ["installed", "QuillMere 2.4.1 is installed."]);
    }
    if (action.kind === "remove") {
      set("removing", "Removing QuillMere…", { removable: false });
      later.push(["ready", "Ready to install.", { folder: null }]);
    }
    return structuredClone(state);
  });
}

describe("the mods page", () => {
  const pages = servePages();
  const open = async (target = "windows-amd64") => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(librarySnapshot(1, [], { target })),
      withCommandsNotYetBuilt: true,
    });
    await opened.page
      .getByRole("heading", { name: "Library" })
      .or(opened.page.locator("#main-content"))
      .first()
      .waitFor();
    await sendLink(opened.page, { kind: "page", page: "mods" });
    await opened.page.getByRole("region", { name: "All mods" }).waitFor();
    return opened;
  };

  it("lists the mods with the featured one first and opens a mod's page with its facts and related mods", async () => {
    const { page, problems } = await open();
    await shot(page, "mods-list");
    assert.equal(await page.getByRole("heading", { level: 1 }).textContent(), "QuillMere");
    const cards = await page.getByRole("region", { name: "All mods" }).getByRole("button").allTextContents();
    assert.equal(cards.length, 4);
    assert.match(cards[1], /^Lantern TideLantern Circuit × Drifting Tide/);
    assert.deepEqual(await page.locator(".mod-trust li").allTextContents(), [
      "Creator sources included",
      "A real release you can see",
      "Nothing hidden",
      "Clear about what it needs",
    ]);
    await page.getByRole("button", { name: "View Meadow Keeper" }).click();
    await page.getByRole("heading", { name: "Meadow Keeper" }).waitFor();
    await shot(page, "mod-page");
    const facts = await page.locator(".mod-facts dd").allTextContents();
    assert.deepEqual(facts, [
      "Hollow Meadow, Wild Keeper, Sunken Garden. Free if you own them.",
      "Free to play",
      "Windows PC",
      "mossfolk",
      "Multiplayer",
    ]);
    const related = () => page.getByRole("region", { name: "More mods" }).locator(".mod-card-title").allTextContents();
    assert.deepEqual(
      await related(),
      ["QuillMere", "Lantern Tide", "Copper Circuit"],
      "none shares a game: table order",
    );
    assert.equal(await page.getByRole("button", { name: "Manage QuillMere" }).count(), 0);
    await page.getByRole("region", { name: "More mods" }).getByRole("button", { name: "View Lantern Tide" }).click();
    await page.getByRole("heading", { name: "Lantern Tide" }).waitFor();
    assert.deepEqual(
      await related(),
      ["Copper Circuit", "QuillMere", "Meadow Keeper"],
      "the mod sharing Lantern Circuit first",
    );
    assert.equal(
      await page.locator(".mod-facts dd").first().textContent(),
      "Lantern Circuit, Drifting Tide. Free if you own both.",
    );
    await page.getByRole("navigation", { name: "Breadcrumb" }).getByRole("button", { name: "Mods" }).click();
    await page.getByRole("button", { name: "View Meadow Keeper" }).click();
    await page.getByRole("button", { name: "Play", exact: true }).click();
    await page.getByRole("dialog", { name: "Play Meadow Keeper" }).waitFor();
    await shot(page, "mod-prompt-dialog");
    await page.getByRole("dialog").getByRole("button", { name: "Copy prompt" }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Copied" }).waitFor();
    const copied = await page.evaluate(() => window.__fake.clipboard.at(-1) ?? navigator.clipboard?.readText?.());
    assert.ok(copied === undefined || String(copied).startsWith('Help me install and play "Meadow Keeper"'));
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("drives the QuillMere installer through every phase and starts the game once when it is installed", async () => {
    const { page, problems } = await open();
    await page.evaluate(installQuillMere);
    await page.getByRole("button", { name: "View QuillMere" }).click();
    await page.getByRole("button", { name: "Play", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "Play QuillMere" });
    await dialog.getByRole("heading", { name: "Missing games" }).waitFor();
    await shot(page, "installer-missing");
    await dialog.getByRole("button", { name: "Install Team Fortress 2" }).click();
    await dialog.getByText("Install Source SDK Base 2013 Multiplayer from Steam first.").waitFor();
    assert.equal(await dialog.getByRole("button", { name: "Install Team Fortress 2" }).count(), 0);
    await dialog.getByRole("button", { name: "Install Source SDK Base 2013 Multiplayer" }).click();
    await dialog.getByRole("button", { name: "Install and play" }).waitFor();
    await shot(page, "installer-ready");
    await dialog.getByRole("button", { name: "Install and play" }).click();
    await dialog.getByText("QuillMere is running.").waitFor({ timeout: 20_000 });
    await shot(page, "installer-running");
    await dialog.getByRole("button", { name: "Play again" }).waitFor({ timeout: 20_000 });
    const kinds = await page.evaluate(() => window.__mod.kinds);
    assert.deepEqual(
      kinds.filter((kind) => kind !== "status"),
      ["check", "install_prerequisite tf2", "install_prerequisite source_sdk", "install", "play"],
    );
    assert.equal(kinds[0], "status", "the dialog reads the state first");

    // Uninstall from the page's menu.
    await dialog.getByRole("button", { name: "Close" }).last().click();
    await page.getByRole("button", { name: "Manage QuillMere" }).click();
    await page.getByRole("menuitem", { name: "Uninstall QuillMere" }).click();
    const removal = page.getByRole("dialog", { name: "Uninstall QuillMere?" });
    await removal.getByRole("button", { name: "Uninstall" }).click();
    await removal.getByText("QuillMere is not installed by Orlume.").waitFor({ timeout: 20_000 });
    await shot(page, "installer-removed");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows the installer's refusal and its fixed sentence, and only the Windows requirement on a Mac", async () => {
    const { page } = await open();
    await page.evaluate(() => {
      window.__fake.rejectOnce("desktop_mod", "QuillMere refused the request.");
    });
    await page.getByRole("button", { name: "Play", exact: true }).first().click();
    const dialog = page.getByRole("dialog", { name: "Play QuillMere" });
    await dialog.getByRole("alert").filter({ hasText: "QuillMere refused the request." }).waitFor();
    // The first read failed, so the dialog offers to try again beside "Close".
    assert.equal(await dialog.getByRole("button", { name: "Continue" }).count(), 1);
    await page.close();

    const mac = await open("macos-arm64");
    await mac.page.getByRole("button", { name: "View QuillMere" }).click();
    assert.equal(await mac.page.getByRole("button", { name: "Manage QuillMere" }).count(), 0);
    await mac.page.getByRole("button", { name: "Play", exact: true }).click();
    const only = mac.page.getByRole("dialog", { name: "Play QuillMere" });
    await only.getByText("QuillMere is available for Windows PCs.", { exact: false }).waitFor();
    assert.deepEqual(await only.getByRole("button").allTextContents(), ["", "Close"]);
    assert.deepEqual(await callsOf(mac.page, "desktop_mod"), []);
    await mac.page.close();
  });
});

describe("the library's private tests", () => {
  const pages = servePages();
  const JOINED = joinedPrivateTest([
    { platform: "windows", version: "0.9.7-beta" },
    { platform: "macos", version: "0.9.8-beta" },
  ]);
  const privateItem = (fields) =>
    libraryItem({
      gameId: "game_003beta",
      privateReleaseId: "release-beta-7",
      privateVersionLabel: "0.9.8-beta",
      title: "Copper Harbor (private test)",
      ...fields,
    });

  it("joins the invitation, installs its build for this computer and shows the private version with its controls", async () => {
    const { page, problems } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(librarySnapshot(1, [])),
      withCommandsNotYetBuilt: true,
    });
    await page.evaluate((joined) => {
      window.__fake.reply("desktop_private_join", joined);
      window.__fake.reply("desktop_private_install", null);
      window.__fake.reply("desktop_private_download", null);
      window.__fake.reply("desktop_private_close", null);
    }, JOINED);
    await sendLink(page, { kind: "private_test", requestId: 1 });
    const card = page.getByRole("article", { name: "Private test invitation" });
    await card.getByText("Join the creator’s private version. Your public game stays installed.").waitFor();
    await shot(page, "private-invitation");
    await card.getByRole("button", { name: "Join private test" }).click();
    await card.getByRole("heading", { name: "Copper Harbor (private test)" }).waitFor();
    await card.getByText("Version 0.9.8-beta").waitFor();
    await card.getByRole("button", { name: "Install private version" }).click();
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_private_install"));
    await page.evaluate(
      (status) => window.__fake.status(status),
      libraryStatus(
        librarySnapshot(2, [privateItem({ status: "downloading", installed: false, received: 40, total: 100 })]),
      ),
    );
    await card.getByText("Download started below.").waitFor();
    const version = page.getByRole("article", { name: "Copper Harbor (private test) private version" });
    await version.getByText("Downloading 40%").waitFor();
    await shot(page, "private-version-downloading");
    await version.getByRole("button", { name: "Pause download" }).click();
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_private_download"));
    assert.deepEqual(await callsOf(page, "desktop_private_download"), [
      { playerId: "player-demo", gameId: "game_003beta", releaseId: "release-beta-7", action: "pause" },
    ]);
    assert.deepEqual(await callsOf(page, "desktop_private_join"), [{ requestId: 1, playerId: "player-demo" }]);
    assert.equal(
      await page.getByRole("list", { name: "Your games" }).getByText("Copper Harbor (private test)").count(),
      0,
      "never among the library games",
    );

    await page.evaluate(
      (status) => window.__fake.status(status),
      libraryStatus(librarySnapshot(3, [privateItem({ status: "complete", installed: true })])),
    );
    await card.getByText("Ready to play below.").waitFor();
    await version.getByRole("button", { name: "Remove private version" }).waitFor();
    await shot(page, "private-version-installed");
    await card.getByRole("button", { name: "Close invitation" }).click();
    await card.waitFor({ state: "detached" });
    assert.deepEqual(await callsOf(page, "desktop_private_close"), [{ requestId: 1 }]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows each join failure in the card's words, and a version without a build for this computer", async () => {
    const { page } = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(librarySnapshot(1, [])),
      withCommandsNotYetBuilt: true,
    });
    await page.evaluate(() => window.__fake.rejectOnce("desktop_private_join", "invalid_request"));
    await sendLink(page, { kind: "private_test", requestId: 4 });
    const card = page.getByRole("article", { name: "Private test invitation" });
    await card.getByRole("button", { name: "Join private test" }).click();
    await card
      .getByRole("alert")
      .filter({ hasText: "This invitation has closed. Open the link again to continue." })
      .waitFor();
    await page.evaluate((joined) => {
      window.__fake.replyOnce("desktop_private_join", {
        ...joined,
        version: { ...joined.version, targets: [{ platform: "windows", version: "1" }] },
      });
    }, JOINED);
    await card.getByRole("button", { name: "Join private test" }).click();
    await card.getByText("This version is not available for this computer.").waitFor();
    await card.getByText("Version for another device").waitFor();
    assert.equal(await card.getByRole("button", { name: "Install private version" }).count(), 0);
    await page.close();
  });
});

describe("the game page's remix", () => {
  const pages = servePages();
  const SHA = "b".repeat(64);
  const open = () =>
    openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(librarySnapshot(1, [], { target: "windows-amd64" })),
      withCommandsNotYetBuilt: true,
      store: {},
      game: { spinnable: ["game-hollow"] },
    });
  const showHollow = async (page) => {
    await page.locator(".store-home").waitFor();
    await sendLink(page, { kind: "game", game: "hollow" });
    await page.locator(".game-page .game-title-row h1").waitFor();
  };

  it("turns a pack grant into a prompt, copies it and opens it in a coding agent", async () => {
    const { page, problems } = await open();
    await page.evaluate((sha) => {
      const expiresAt = new Date(Date.now() + 3_600_000).toISOString();
      window.__fake.reply("desktop_remix", {
        url: `https://cdn.orlume.games/v1/games/game-hollow/${sha}.pck`,
        sha256: sha,
        size: 4096,
        expiresAt,
      });
      window.__fake.reply("desktop_open_website", null);
    }, SHA);
    await showHollow(page);
    await page.getByRole("region", { name: "Remix" }).getByRole("button", { name: "Remix" }).click();
    const dialog = page.getByRole("dialog", { name: "Prompt copied" });
    await dialog.getByText("Paste into Orlume Engine or another coding agent.").waitFor();
    await shot(page, "remix-dialog");
    const copied = await page.evaluate(() => window.__fake.clipboard.at(-1));
    assert.match(copied, /^Help me remix this game in Orlume Engine/);
    assert.match(copied, new RegExp(`SHA-256: ${SHA}`));
    await dialog.getByRole("button", { name: "Open in Codex" }).click();
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_open_website"));
    const opened = (await callsOf(page, "desktop_open_website")).at(-1);
    assert.equal(opened.destination.remix_agent.agent, "codex");
    assert.equal(opened.destination.remix_agent.prompt, copied);
    const events = (await callsOf(page, "desktop_analytics"))
      .map((call) => call.event)
      .filter((event) => event.startsWith("spin_"));
    assert.deepEqual(events, ["spin_clicked", "spin_follow_up", "spin_follow_up"]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("says why a grant could not be had", async () => {
    const { page } = await open();
    await page.evaluate(() => {
      window.__fake.rejectOnce("desktop_remix", "rate_limited");
      window.__fake.replyOnce("desktop_remix", {
        url: "https://cdn.orlume.games/v1/games/game-hollow/x.zip",
        sha256: "c".repeat(64),
        size: 1,
        expiresAt: "2030-01-01T00:00:00Z",
      });
    });
    await showHollow(page);
    await page.getByRole("region", { name: "Remix" }).getByRole("button", { name: "Remix" }).click();
    await page
      .getByRole("dialog", { name: "Daily limit reached" })
      .getByText("You can get 5 Remix links per UTC day. Try again tomorrow.")
      .waitFor();
    await page.getByRole("dialog").getByRole("button", { name: "Close" }).click();
    await page.getByRole("region", { name: "Remix" }).getByRole("button", { name: "Remix" }).click();
    await page
      .getByRole("dialog", { name: "Could not prepare the download" })
      .getByRole("button", { name: "Try again" })
      .waitFor();
    await page.close();
  });
});
