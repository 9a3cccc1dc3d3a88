import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, PLAYER, statusFixture, servePages } from "./harness.mjs";

// The account commands are not built yet: these tests give the fake native side the commands the
// program grants but does not hold, and script them.
const SIGNED_OUT_ACCOUNT = { revision: 1, status: "signed_out", player: null, problem: null };
const EMAIL = "ada@example.com";
const PASSWORD = "correct horse battery";

function signedOutStatuses({ passwordReset } = {}) {
  const connected = statusFixture("connected");
  connected.account = SIGNED_OUT_ACCOUNT;
  if (passwordReset) connected.password_reset = passwordReset;
  return [statusFixture("web_games"), statusFixture("connecting"), connected, statusFixture("game_checkout")];
}

const account = (revision, status, player = null, problem = null) => ({ revision, status, player, problem });
const onboarding = ({ ageBand = null, needsProfileSetup = true, version = 1 } = {}) => ({
  userId: PLAYER.userId,
  profile: { handle: null, displayName: "Player", version, needsProfileSetup },
  ageBand,
});
const ONBOARDED = onboarding({ ageBand: "adult", needsProfileSetup: false });

const callsOf = async (page, command) =>
  (await page.evaluate(() => window.__fake.calls)).filter((call) => call.command === command);
const waitForCall = (page, command, count = 1) =>
  page.waitForFunction(
    ([name, wanted]) => window.__fake.calls.filter((call) => call.command === name).length >= wanted,
    [command, count],
  );
const pushAccount = (page, record) =>
  page.evaluate((value) => window.__fake.status({ state: "account", account: value }), record);
/** Scripts the fake: every call of `command` answers `value`. */
const reply = (page, command, value) =>
  page.evaluate(([name, answer]) => window.__fake.reply(name, answer), [command, value]);
const reject = (page, command, error) =>
  page.evaluate(([name, answer]) => window.__fake.reject(name, answer), [command, error]);

describe("signing in, signing up and onboarding", () => {
  const pages = servePages();

  /** The main page, connected and signed out, with the commands not built yet held and no stored flags. */
  async function openSignedOut(options = {}) {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: signedOutStatuses(options),
      withCommandsNotYetBuilt: true,
    });
    await opened.page.evaluate(() => localStorage.clear());
    await opened.page.reload();
    await opened.page.getByRole("banner").getByRole("button", { name: "Sign in", exact: true }).waitFor();
    return opened;
  }

  async function openDialog(page) {
    await page.getByRole("banner").getByRole("button", { name: "Sign in", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "Sign in" });
    await dialog.waitFor();
    return dialog;
  }

  /** Signs the demo player in as the daemon would, with onboarding already done and notifications on. */
  async function signIn(page, revision = 3) {
    await reply(page, "desktop_onboarding", ONBOARDED);
    await reply(page, "desktop_preferences", { openAtLogin: false, notifications: true });
    await pushAccount(page, account(revision, "signed_in", PLAYER));
  }

  it("signs in with a provider: the browser notice while signing in, cancel without a password attempt, and the dialog gone once signed in", async () => {
    const { page, problems } = await openSignedOut();
    const dialog = await openDialog(page);
    await dialog.getByRole("button", { name: "Continue with Google" }).click();
    await waitForCall(page, "desktop_sign_in");
    assert.deepEqual(
      (await callsOf(page, "desktop_sign_in")).map((call) => call.args),
      [{ provider: "google" }],
    );

    await pushAccount(page, account(2, "signing_in"));
    await dialog.getByText("Continue in your browser").waitFor();
    assert.equal(await dialog.getByText("Finish signing in in your browser, then come back here.").count(), 1);
    await dialog.getByRole("button", { name: "Cancel sign-in" }).click();
    await waitForCall(page, "desktop_cancel_sign_in");

    await pushAccount(page, account(3, "rate_limited"));
    await dialog.getByText("Just a moment").waitFor();
    assert.equal(
      await dialog.getByRole("status").textContent(),
      "Just a momentThere were a lot of sign-ins in a short time. Orlume will try again automatically in a moment.",
    );
    // A browser sign-in is the daemon's to end: closing the dialog cancels nothing more.
    await dialog.getByRole("button", { name: "Close" }).click();
    await dialog.waitFor({ state: "detached" });
    assert.equal((await callsOf(page, "desktop_cancel_sign_in")).length, 1);

    const again = await openDialog(page);
    await signIn(page, 4);
    await again.waitFor({ state: "detached" });
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    // The Sign in button the dialog came from is gone: the focus moves on, not down to the body.
    await page
      .waitForFunction(() => document.activeElement !== document.body, null, { timeout: 3000 })
      .catch(() => assert.fail("the focus was left on the body"));
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("signs in with a password: the problem's text, the password never leaving the command, and a cancel when closed mid-attempt", async () => {
    const { page, problems } = await openSignedOut();
    const dialog = await openDialog(page);
    await dialog.getByLabel("Email").fill(EMAIL);
    await dialog.getByLabel("Password").fill(PASSWORD);
    await reject(page, "desktop_password_sign_in", "invalid_credentials");
    await dialog.getByRole("button", { name: "Sign in", exact: true }).click();
    await dialog.getByRole("alert").waitFor();
    assert.equal(
      await dialog.getByRole("alert").textContent(),
      "That email and password don’t match a Orlume account.",
    );
    assert.deepEqual(
      (await callsOf(page, "desktop_password_sign_in")).map((call) => call.args),
      [{ email: EMAIL, password: PASSWORD }],
    );

    // Only the command carried the password: no other call, no storage, nothing on the console.
    const elsewhere = (await page.evaluate(() => window.__fake.calls)).filter(
      (call) => call.command !== "desktop_password_sign_in",
    );
    assert.ok(!JSON.stringify(elsewhere).includes(PASSWORD));
    const stored = await page.evaluate(() => JSON.stringify([{ ...localStorage }, { ...sessionStorage }]));
    assert.ok(!stored.includes(PASSWORD));
    assert.ok(!problems.console.join("\n").includes(PASSWORD));

    // The security check is open (the command waits): closing the dialog cancels the attempt.
    const held = page.evaluate(() => window.__fake.hold("desktop_password_sign_in").then(() => "held"));
    await dialog.getByRole("button", { name: "Sign in", exact: true }).click();
    assert.equal(await held, "held");
    assert.equal(await dialog.getByRole("button", { name: "Continue with Apple" }).isDisabled(), true);
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    await waitForCall(page, "desktop_cancel_sign_in");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("creates an account that must confirm its e-mail, then returns to signing in", async () => {
    const { page } = await openSignedOut();
    const dialog = await openDialog(page);
    await dialog.getByRole("button", { name: "Create account" }).click();
    const create = page.getByRole("dialog", { name: "Create account" });
    await create.getByLabel("Email").fill(EMAIL);
    const password = create.getByLabel("Choose a password");
    assert.equal(await password.getAttribute("autocomplete"), "new-password");
    assert.equal(await create.getByText("At least 10 characters.").count(), 1);
    await password.fill(PASSWORD);
    await reply(page, "desktop_sign_up", "confirm_email");
    await create.getByRole("button", { name: "Create account" }).click();
    await create.getByText("Check your email").waitFor();
    assert.equal(
      await create.getByText(/^We sent a link to/).textContent(),
      `We sent a link to ${EMAIL}. Open it to confirm your address and finish creating your account.`,
    );
    assert.deepEqual(
      (await callsOf(page, "desktop_sign_up")).map((call) => call.args),
      [{ email: EMAIL, password: PASSWORD }],
    );

    await create.getByRole("button", { name: "Back to sign in" }).click();
    const back = page.getByRole("dialog", { name: "Sign in" });
    await back.getByLabel("Password").waitFor();
    assert.equal(await back.getByLabel("Password").inputValue(), "");
    await page.close();
  });

  it("resets a password on the website when the product says so, and by mail otherwise", async () => {
    const website = await openSignedOut({
      passwordReset: { kind: "website", url: "https://account.orlume.games/auth/forgot-password" },
    });
    let dialog = await openDialog(website.page);
    await website.page.evaluate(() => window.__fake.rejectOnce("desktop_open_website", "No browser is set up."));
    await dialog.getByRole("button", { name: "Forgot password?" }).click();
    await dialog.getByText("Could not open your browser. Please try again.").waitFor();
    await dialog.getByRole("button", { name: "Forgot password?" }).click();
    await waitForCall(website.page, "desktop_open_website", 2);
    assert.deepEqual(
      (await callsOf(website.page, "desktop_open_website")).map((call) => call.args),
      [{ destination: "password_reset" }, { destination: "password_reset" }],
    );
    await dialog.getByRole("alert").waitFor({ state: "detached" });
    assert.equal(await website.page.getByRole("dialog", { name: "Sign in" }).getByLabel("Password").count(), 1);
    await website.page.close();

    const mail = await openSignedOut({ passwordReset: { kind: "emailed_link" } });
    dialog = await openDialog(mail.page);
    await dialog.getByRole("button", { name: "Forgot password?" }).click();
    const reset = mail.page.getByRole("dialog", { name: "Reset password" });
    await reset.getByLabel("Email").fill(EMAIL);
    assert.equal(await reset.getByLabel("Password").count(), 0);
    await reset.getByRole("button", { name: "Email me a reset link" }).click();
    await reset.getByText("Check your email").waitFor();
    assert.equal(
      await reset.getByText(/^If /).textContent(),
      `If ${EMAIL} has a Orlume account, we sent it a link to choose a new password.`,
    );
    assert.deepEqual(
      (await callsOf(mail.page, "desktop_reset_password")).map((call) => call.args),
      [{ email: EMAIL }],
    );
    assert.equal((await callsOf(mail.page, "desktop_open_website")).length, 0);
    await mail.page.close();
  });

  it("onboards a new player: the birthday, the display name and handle, then the pages", async () => {
    const { page, problems } = await openSignedOut();
    await page.evaluate(
      ([first, afterBirthday, done]) => {
        const answers = { read: first, save_birthday: afterBirthday, setup_profile: done };
        window.__fake.script("desktop_onboarding", (args) => answers[args.action.kind]);
      },
      [
        onboarding(),
        onboarding({ ageBand: "teen" }),
        onboarding({ ageBand: "teen", needsProfileSetup: false, version: 2 }),
      ],
    );
    await reply(page, "desktop_preferences", { openAtLogin: false, notifications: true });
    await pushAccount(page, account(2, "signed_in", PLAYER));

    const screen = page.getByRole("dialog", { name: "When were you born?" });
    await screen.waitFor();
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute("placeholder")), "DD");
    const cont = screen.getByRole("button", { name: "Continue" });
    await screen.getByLabel("Day").fill("29");
    await screen.getByLabel("Month").fill("2");
    await screen.getByLabel("Year").fill("202");
    assert.equal(await cont.isDisabled(), true);
    await screen.getByLabel("Year").fill("2023");
    assert.equal(await screen.getByRole("alert").textContent(), "Enter a valid date.");
    assert.equal(await cont.isDisabled(), true);
    await screen.getByLabel("Year").fill("20x24");
    assert.equal(await screen.getByLabel("Year").inputValue(), "2024");
    await cont.click();

    const profile = page.getByRole("dialog", { name: "What should we call you?" });
    await profile.waitFor();
    assert.equal(await profile.getByLabel("Display name").inputValue(), "");
    await profile.getByLabel("Display name").fill("  Ada  ");
    await profile.getByLabel("Unique handle").fill("9lives");
    await profile.getByRole("button", { name: "Continue" }).click();
    await profile.getByLabel("Unique handle").fill("a".repeat(30));
    assert.equal(await profile.getByLabel("Unique handle").inputValue(), "a".repeat(24));
    await profile.getByLabel("Unique handle").fill("ada_99");
    await profile.getByRole("button", { name: "Continue" }).click();

    await profile.waitFor({ state: "detached" });
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    const actions = (await callsOf(page, "desktop_onboarding")).map((call) => call.args);
    assert.deepEqual(actions, [
      { playerId: PLAYER.userId, action: { kind: "read" } },
      { playerId: PLAYER.userId, action: { kind: "save_birthday", birthday: "2024-02-29" } },
      {
        playerId: PLAYER.userId,
        action: { kind: "setup_profile", handle: "ada_99", displayName: "Ada", expectedVersion: 1 },
      },
    ]);
    const completed = (await callsOf(page, "desktop_analytics")).filter(
      (call) => call.args.event === "onboarding_completed",
    );
    assert.equal(completed.length, 1);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows the pages with a notice while the account cannot be checked, and “Try again” reads again", async () => {
    const { page } = await openSignedOut();
    await reject(page, "desktop_onboarding", "unavailable");
    await pushAccount(page, account(2, "signed_in", PLAYER));
    const notice = page
      .getByRole("status")
      .filter({ hasText: "We couldn’t check your account. Trying again in the background." });
    await notice.waitFor();
    assert.equal(await page.getByRole("dialog").count(), 0);

    await page.evaluate(([ready]) => window.__fake.replyOnce("desktop_onboarding", ready), [onboarding()]);
    await notice.getByRole("button", { name: "Try again" }).click();
    const screen = page.getByRole("dialog", { name: "When were you born?" });
    await screen.waitFor();
    await notice.waitFor({ state: "detached" });

    // A save that fails shows its text and reads the account again quietly.
    await page.evaluate(
      ([read]) => {
        window.__fake.rejectOnce("desktop_onboarding", "age_declaration_locked");
        window.__fake.replyOnce("desktop_onboarding", read);
      },
      [onboarding({ ageBand: "adult" })],
    );
    await screen.getByLabel("Day").fill("1");
    await screen.getByLabel("Month").fill("1");
    await screen.getByLabel("Year").fill("2000");
    await screen.getByRole("button", { name: "Continue" }).click();
    const profile = page.getByRole("dialog", { name: "What should we call you?" });
    await profile.waitFor();
    assert.equal(
      await profile.getByRole("alert").textContent(),
      "Your birthday was already saved. We’ve refreshed your account.",
    );

    await reject(page, "desktop_sign_out", "unavailable");
    await profile.getByRole("button", { name: "Sign out" }).click();
    await profile.getByText("Sign-out could not finish. Please try again.").waitFor();
    await page.close();
  });

  it("reads the onboarding again when the same player signs out and in, so the sign-in is counted", async () => {
    const { page } = await openSignedOut();
    await page.evaluate(() => localStorage.setItem("orlume-desktop-notifications-asked-v1", "1"));
    await signIn(page, 3);
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    await waitForCall(page, "desktop_onboarding");
    await pushAccount(page, account(4, "signed_out"));
    await page.getByRole("banner").getByRole("button", { name: "Sign in", exact: true }).waitFor();
    await pushAccount(page, account(5, "signed_in", PLAYER));
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    await waitForCall(page, "desktop_onboarding", 2);
    assert.deepEqual(
      (await callsOf(page, "desktop_onboarding")).map((call) => call.args.action),
      [{ kind: "read" }, { kind: "read" }],
    );
    // A new revision while signed in is no new sign-in: nothing is read.
    await pushAccount(page, account(6, "signed_in", PLAYER));
    await page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    assert.equal((await callsOf(page, "desktop_onboarding")).length, 2);
    await page.close();
  });

  it("offers notifications once per computer, and says why turning them on failed", async () => {
    const { page } = await openSignedOut();
    await reply(page, "desktop_onboarding", ONBOARDED);
    await reply(page, "desktop_preferences", { openAtLogin: false, notifications: false });
    await reject(page, "desktop_preferences", "Notifications are blocked for Orlume Games.");
    await page.evaluate(() =>
      window.__fake.replyOnce("desktop_preferences", { openAtLogin: false, notifications: false }),
    );
    await pushAccount(page, account(2, "signed_in", PLAYER));
    const offer = page.getByRole("dialog", { name: "Get game invites from friends" });
    await offer.waitFor();
    await offer.getByRole("button", { name: "Turn on notifications" }).click();
    await offer.waitFor({ state: "detached" });
    const failure = page
      .getByRole("alert")
      .filter({ hasText: "Couldn’t turn on notifications: Notifications are blocked for Orlume Games." });
    await failure.waitFor();
    await failure.getByRole("button", { name: "Dismiss" }).click();
    await failure.waitFor({ state: "detached" });
    assert.deepEqual(
      (await callsOf(page, "desktop_preferences")).map((call) => call.args.changes),
      [null, { notifications: true }],
    );
    assert.equal(await page.evaluate(() => localStorage.getItem("orlume-desktop-notifications-asked-v1")), "1");

    // The same computer later: the flag is stored, so nothing is read and nothing is offered.
    const later = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: signedOutStatuses(),
      withCommandsNotYetBuilt: true,
    });
    await later.page.getByRole("banner").getByRole("button", { name: "Sign in", exact: true }).waitFor();
    await signIn(later.page);
    await later.page.getByRole("button", { name: `Account menu for ${PLAYER.name}` }).waitFor();
    await waitForCall(later.page, "desktop_onboarding");
    assert.equal(await later.page.getByRole("dialog").count(), 0);
    assert.equal((await callsOf(later.page, "desktop_preferences")).length, 0);
    await later.page.close();
    await page.close();
  });
});
