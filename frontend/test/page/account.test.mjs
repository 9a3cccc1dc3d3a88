import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { accountWorld, stamp } from "./account-world.mjs";
import { openPage, servePages } from "./harness.mjs";
import { DEMO_WORLD, demoLibrary } from "./library-demo.mjs";
import { connectedWith } from "./library-states.mjs";

const callsOf = (page, command) =>
  page.evaluate(
    (name) => window.__fake.calls.filter((call) => call.command === name).map((call) => call.args),
    command,
  );
const refuseOnce = (page, key, code) => page.evaluate(([k, c]) => (window.__account.refuseOnce[k] = c), [key, code]);

describe("the account area", () => {
  const pages = servePages();
  const open = async (pageName, account = accountWorld()) => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(demoLibrary()),
      library: structuredClone(DEMO_WORLD),
      account,
    });
    // The one-time notifications offer after onboarding was answered on this computer before.
    await opened.page.evaluate(() => localStorage.setItem("orlume-desktop-notifications-asked-v1", "1"));
    await opened.page.reload();
    await opened.page.getByRole("button", { name: /^Account menu/ }).click();
    await opened.page.getByRole("menuitem", { name: pageName }).click();
    return opened;
  };

  it("the settings page shows every section in order, the navigation naming each", async () => {
    const { page, problems } = await open("Settings");
    await page.locator("#settings-about").waitFor();
    await page.locator("#settings-preferences select").first().waitFor();
    const ids = await page
      .locator(".settings-page > section")
      .evaluateAll((sections) => sections.map((section) => section.id));
    const order = ["appearance", "downloads", "storage", "computer", "account", "preferences", "privacy", "about"];
    assert.deepEqual(
      ids,
      order.map((id) => `settings-${id}`),
    );
    const links = await page
      .getByRole("navigation", { name: "Settings sections" })
      .getByRole("link")
      .evaluateAll((all) => all.map((link) => link.getAttribute("href")));
    assert.deepEqual(
      links,
      order.map((id) => `#settings-${id}`),
    );
    await page.locator("#settings-account").getByText("18 or older").waitFor();
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("preferences: a failed save whose reload shows the choice reads as saved; a conflict says so and drops the edit", async () => {
    const world = accountWorld({ preferences: { language: "fr", contentRegion: "", version: 4 } });
    const { page } = await open("Settings", world);
    const section = page.locator("#settings-preferences");
    const language = section.getByRole("combobox", { name: "Language" });
    await language.waitFor();
    assert.deepEqual(await language.locator("option").allTextContents(), [
      "Computer default",
      "English",
      "Danish",
      "Spanish",
      "Japanese",
      "fr",
    ]);
    assert.equal(await language.inputValue(), "fr");

    // The daemon stores the change but the answer is lost.
    await page.evaluate(() => (window.__account.lostOnce = { save_preferences: "unavailable" }));
    await section.getByRole("combobox", { name: "Content region" }).selectOption({ label: "Europe" });
    await section.getByRole("button", { name: "Save preferences" }).click();
    await section.getByText("Preferences saved.").waitFor();

    await page.evaluate(() => (window.__account.preferences.version = 9));
    await language.selectOption({ label: "Danish" });
    await section.getByRole("button", { name: "Save preferences" }).click();
    await section
      .getByText("Your preferences changed on another device. We reloaded them — review and save again.")
      .waitFor();
    assert.equal(await language.inputValue(), "fr");
    const saves = (await callsOf(page, "desktop_settings"))
      .map((call) => call.action)
      .filter((action) => action.kind === "save_preferences");
    assert.deepEqual(saves, [
      { kind: "save_preferences", language: "fr", contentRegion: "europe", expectedVersion: 4 },
      { kind: "save_preferences", language: "da", contentRegion: "europe", expectedVersion: 5 },
    ]);
    await page.close();
  });

  it("idea e-mails: a retried choice keeps its key, the other choice gets a new one", async () => {
    const { page } = await open("Settings");
    const toggle = page.getByRole("switch", { name: "Email me about ideas I like" });
    await toggle.waitFor();
    await refuseOnce(page, "set_idea_email", "rate_limited");
    await toggle.click();
    await page.getByText("You’re going quickly. Try again in a bit.").waitFor();
    await toggle.click();
    await page.waitForFunction(
      () => document.querySelector("[role=switch][aria-labelledby=idea-email-title]")?.checked === true,
    );
    await toggle.click();
    await page.waitForFunction(
      () => document.querySelector("[role=switch][aria-labelledby=idea-email-title]")?.checked === false,
    );
    const sets = (await callsOf(page, "desktop_settings"))
      .map((call) => call.action)
      .filter((action) => action.kind === "set_idea_email");
    assert.deepEqual(
      sets.map((action) => action.enabled),
      [true, true, false],
    );
    assert.equal(sets[0].key, sets[1].key);
    assert.notEqual(sets[2].key, sets[1].key);
    await page.close();
  });

  it("the profile editor refuses a name changed only by spaces, and after a version conflict saves again over the version it read again", async () => {
    const { page } = await open("Account");
    const editor = page.getByRole("region", { name: "Your profile" });
    const name = editor.getByRole("textbox", { name: "Display name" });
    await name.waitFor();
    assert.equal(await editor.getByText("@demo").count(), 1);
    const save = editor.getByRole("button", { name: "Save display name" });
    await name.fill("  Demo Player  ");
    assert.equal(await save.isDisabled(), true);

    await page.evaluate(() =>
      Object.assign(window.__account.profile, { displayName: "Changed Elsewhere", version: 4 }),
    );
    await name.fill("Ada");
    await save.click();
    await editor.getByText("Your profile changed elsewhere. Review it and try again.").waitFor();
    await save.click();
    await editor.getByText("Saved.").waitFor();
    const updates = (await callsOf(page, "desktop_onboarding"))
      .map((call) => call.action)
      .filter((action) => action.kind === "update_profile");
    assert.deepEqual(updates, [
      { kind: "update_profile", displayName: "Ada", expectedVersion: 3 },
      { kind: "update_profile", displayName: "Ada", expectedVersion: 4 },
    ]);
    await page.close();
  });

  it("the referral block counts the allowance down to none, then stops offering to send", async () => {
    const { page, problems } = await open("Account");
    const block = page.getByRole("region", { name: "Invite friends" });
    await block.getByText("3 of 10 friends joined").waitFor();
    await block.getByText("7 more friends to earn the Referral stamp.").waitFor();
    assert.equal(await block.locator(".account-referral-segment.filled").count(), 3);
    await block.getByText("2 invitations left today.").waitFor();
    const field = block.getByRole("textbox", { name: "Invite by email" });
    const send = block.getByRole("button", { name: "Send invite" });
    for (const [address, left] of [
      ["a@example.com", "1 invitation left today."],
      ["b@example.com", "No invitations left today. You can send more tomorrow."],
    ]) {
      await field.fill(` ${address} `);
      await send.click();
      await block.getByText(`Invitation sent to ${address}.`).waitFor();
      await block.getByText(left).waitFor();
    }
    await field.fill("c@example.com");
    assert.equal(await send.isDisabled(), true);
    assert.deepEqual(
      (await callsOf(page, "desktop_referrals")).map((call) => call.action),
      [{ kind: "read" }, { kind: "invite", email: "a@example.com" }, { kind: "invite", email: "b@example.com" }],
    );
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("an invitation limit from the daemon turns the allowance to none without a new read", async () => {
    const { page } = await open("Account");
    const block = page.getByRole("region", { name: "Invite friends" });
    await block.getByText("2 invitations left today.").waitFor();
    await refuseOnce(page, "invite", "invitation_limit");
    await block.getByRole("textbox", { name: "Invite by email" }).fill("a@example.com");
    await block.getByRole("button", { name: "Send invite" }).click();
    await block
      .getByRole("alert")
      .filter({ hasText: "You’ve sent all of today’s invitations. You can send more tomorrow." })
      .waitFor();
    await block.getByText("No invitations left today. You can send more tomorrow.").waitFor();
    assert.equal(await block.getByRole("button", { name: "Send invite" }).isDisabled(), true);
    assert.equal((await callsOf(page, "desktop_referrals")).length, 2);
    await page.close();
  });

  it("an earned stamp is looked up in at most five passport pages, then named the Referral stamp", async () => {
    const world = accountWorld({ pageSize: 1 });
    world.referrals = { ...world.referrals, referredCount: 10, stamp: { state: "earned", itemId: "stamp-referral" } };
    world.stamps = Array.from({ length: 7 }, (_, index) => stamp(`other-${index}`, `Other ${index}`));
    const { page } = await open("Account", world);
    const block = page.getByRole("region", { name: "Invite friends" });
    await block.getByText("You earned the Referral stamp!").waitFor();
    await block.getByText("10 of 10 friends joined").waitFor();
    assert.equal(await block.locator(".account-referral-segment.filled").count(), 10);
    assert.deepEqual(
      (await callsOf(page, "desktop_passport")).map((call) => call.cursor),
      [null, "page-1", "page-2", "page-3", "page-4"],
    );
    await block.getByRole("button", { name: "View your Passport" }).click();
    await page.getByRole("heading", { name: "Passport" }).waitFor();
    await page.close();
  });

  it("an earned stamp found in the passport shows its name and artwork", async () => {
    const world = accountWorld();
    world.referrals = { ...world.referrals, referredCount: 12, stamp: { state: "earned", itemId: "stamp-jam" } };
    const { page } = await open("Account", world);
    const block = page.getByRole("region", { name: "Invite friends" });
    await block.getByText("You earned the Spring Jam!").waitFor();
    await block.getByRole("img", { name: "Spring Jam" }).waitFor();
    await page.close();
  });

  it("the passport shows its stamps a page at a time, without artwork for a removed one", async () => {
    const { page, problems } = await open("Account");
    await page.getByRole("button", { name: /^Passport/ }).click();
    const grid = page.getByRole("list", { name: "Your stamps" });
    await grid.getByRole("img", { name: "Spring Jam" }).waitFor();
    assert.equal(await grid.getByRole("listitem").count(), 3);
    await page.getByRole("button", { name: "Show more" }).click();
    await grid.getByText("Night owl").waitFor();
    assert.equal(await page.getByRole("button", { name: "Show more" }).count(), 0);
    const artworks = (await callsOf(page, "desktop_passport_artwork")).map((call) => call.url);
    assert.deepEqual(artworks.sort(), [
      "https://cdn.test/first-play",
      "https://cdn.test/founder",
      "https://cdn.test/jam",
    ]);
    assert.deepEqual(
      (await callsOf(page, "desktop_passport")).map((call) => call.cursor),
      [null, "page-3"],
    );
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("a passport page that fails to load offers to try again from where it was", async () => {
    const { page } = await open("Account");
    await page.evaluate(() => (window.__account.refuseOnce.desktop_passport = "unavailable"));
    await page.getByRole("button", { name: /^Passport/ }).click();
    const failure = page
      .getByRole("alert")
      .filter({ hasText: "Your Passport couldn’t load. Check your connection and try again." });
    await failure.waitFor();
    await failure.getByRole("button", { name: "Try again" }).click();
    await page.getByRole("list", { name: "Your stamps" }).waitFor();
    await page.evaluate(() => (window.__account.refuseOnce.desktop_passport = "unavailable"));
    await page.getByRole("button", { name: "Show more" }).click();
    await failure.getByRole("button", { name: "Try again" }).click();
    await page.getByText("Night owl").waitFor();
    assert.deepEqual(
      (await callsOf(page, "desktop_passport")).map((call) => call.cursor),
      [null, null, "page-3", "page-3"],
    );
    await page.close();
  });

  it("a player without a handle is asked to set up a profile before getting a link", async () => {
    const world = accountWorld();
    world.referrals = { ...world.referrals, handle: null, inviteUrl: null };
    const { page } = await open("Account", world);
    const block = page.getByRole("region", { name: "Invite friends" });
    await block.getByText("Finish setting up your profile to get your referral link.").waitFor();
    await block.getByRole("button", { name: /^Set up your profile/ }).click();
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_open_website"));
    assert.deepEqual(await callsOf(page, "desktop_open_website"), [{ destination: "account" }]);
    await page.close();
  });
});
