import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, PLAYER, servePages, showGame, statusFixture } from "./harness.mjs";
import { libraryItem, librarySnapshot } from "./library-states.mjs";

/** The connected statuses on a Mac that plays games, signed in or out, with `change` applied to the library. */
function connected({ signedIn = true, change } = {}) {
  return ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => {
    const status = statusFixture(state);
    if (state === "connected") {
      status.library.target = "macos-arm64";
      change?.(status.library);
      if (!signedIn) status.account = { revision: 1, status: "signed_out", player: null, problem: null };
    }
    return status;
  });
}

const callsOf = (page, command) =>
  page.evaluate(
    (name) => window.__fake.calls.filter((call) => call.command === name).map((call) => call.args),
    command,
  );

async function waitForCalls(page, command, count) {
  await page.waitForFunction(
    ([name, wanted]) => window.__fake.calls.filter((call) => call.command === name).length >= wanted,
    [command, count],
  );
}

/** The action box's price line as shown: the sale chip, the struck base price and the price text, or its one text. */
const priceParts = (box) =>
  box
    .locator(".game-action-price")
    .first()
    .evaluate((line) => {
      const parts = [...line.querySelectorAll(".discount-chip, s, .price-amount")];
      return (parts.length > 0 ? parts : [line]).map((part) => part.textContent);
    });

describe("the game page", () => {
  const pages = servePages();
  const open = (game = {}, options = {}) =>
    openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connected(options),
      withCommandsNotYetBuilt: true,
      store: {},
      game,
    });

  it("likes and saves at once, puts a mark back when its change fails, and says why", async () => {
    const { page, problems } = await open({ likes: { "game-hollow": 0 } });
    await showGame(page, "hollow");
    const titleActions = page.locator(".game-title-actions");
    const like = titleActions.getByRole("button", { name: /^Like Hollow Bell/ });
    await page.waitForFunction(() =>
      window.__fake.calls.some((call) => call.command === "desktop_game_page" && call.args.action.kind === "read"),
    );
    await page.evaluate(() => {
      window.__heldLike = window.__fake.hold("desktop_game_page");
    });
    await like.click();
    // While the change is on its way the count already shows 1 and both marks wait.
    const liked = titleActions.getByRole("button", { name: "Liked Hollow Bell, 1 like" });
    await liked.waitFor();
    assert.equal(await liked.isDisabled(), true);
    assert.equal(await titleActions.getByRole("button", { name: "Save" }).isDisabled(), true);
    await page.evaluate(async () => (await window.__heldLike).reject("unavailable"));
    await titleActions.getByRole("button", { name: "Like Hollow Bell, 0 likes" }).waitFor();
    await titleActions.getByText("Your like didn’t save. Try again.").waitFor();

    const cases = [
      { failure: "rate_limited", note: "That’s a lot of changes at once. Try again in a minute." },
      { failure: "not_addable", note: "Paid games join your Library when you buy them." },
      { failure: "network", note: "Your library didn’t save. Try again." },
    ];
    for (const { failure, note } of cases) {
      await page.evaluate((error) => window.__fake.rejectOnce("desktop_game_page", error), failure);
      await titleActions.getByRole("button", { name: "Save", exact: true }).click();
      await titleActions.getByText(note).waitFor();
      assert.equal(
        await titleActions.getByRole("button", { name: "Save", exact: true }).getAttribute("aria-pressed"),
        "false",
      );
    }
    await titleActions.getByRole("button", { name: "Save", exact: true }).click();
    await titleActions.getByRole("button", { name: "Saved to Library" }).waitFor();
    await like.click();
    await titleActions.getByRole("button", { name: "Liked Hollow Bell, 1 like" }).waitFor();
    const changes = (await callsOf(page, "desktop_game_page"))
      .map((args) => args.action)
      .filter((action) => action.kind !== "read");
    assert.deepEqual(changes, [
      { kind: "like", liked: true },
      { kind: "save", saved: true },
      { kind: "save", saved: true },
      { kind: "save", saved: true },
      { kind: "save", saved: true },
      { kind: "like", liked: true },
    ]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shares the game's website link by copying it", async () => {
    const { page } = await open();
    await showGame(page, "hollow");
    await page.getByRole("button", { name: "Share" }).click();
    await page.getByRole("button", { name: "Link copied" }).waitFor();
    assert.deepEqual(await page.evaluate(() => window.__fake.clipboard), ["https://orlume.games/games/hollow"]);
    assert.deepEqual(await callsOf(page, "desktop_game_link"), [{ game: "hollow" }]);
    await page.close();
  });

  it("pages comments with the chosen sort, nests replies six deep and offers no deeper ones", async () => {
    const { page, problems } = await open({ comments: 14 });
    await showGame(page, "hollow");
    const comments = page.getByRole("region", { name: "Comments" });
    const topLevel = comments.locator(":scope > .game-comment-list > .comment");
    assert.equal(await topLevel.count(), 6);
    await comments.getByRole("button", { name: "Show more comments" }).click();
    await page.waitForFunction(
      () => document.querySelectorAll(".comments > .game-comment-list > .comment").length === 12,
    );
    await comments.getByRole("button", { name: "Top" }).click();
    await page.waitForFunction(
      () => document.querySelectorAll(".comments > .game-comment-list > .comment").length === 6,
    );
    assert.equal(
      await topLevel.first().locator(".game-comment-body").textContent(),
      "Comment game-hollow-c3 about this game.",
    );
    assert.deepEqual(
      (await callsOf(page, "desktop_game_comments")).map((args) => args.query),
      [
        { sort: "new", cursor: "at-6" },
        { sort: "top", cursor: null },
      ],
    );

    await comments.getByRole("button", { name: "Newest" }).click();
    await page.waitForFunction(() =>
      document
        .querySelector(".comments > .game-comment-list > .comment .game-comment-body")
        ?.textContent.includes("c0"),
    );
    for (let depth = 1; depth < 6; depth += 1) {
      await comments
        .locator(`.comment[data-depth="${depth}"]`)
        .first()
        .getByRole("button", { name: "View 2 replies" })
        .first()
        .click();
      await comments
        .locator(`.comment[data-depth="${depth + 1}"]`)
        .first()
        .waitFor();
    }
    const deepest = comments.locator('.comment[data-depth="6"]').first();
    assert.equal(
      await deepest.locator(":scope > .game-comment-actions").getByRole("button", { name: /View/ }).count(),
      0,
    );
    assert.equal(await comments.locator('.comment[data-depth="7"]').count(), 0);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("keeps the chosen sort and the comments shown when the detail is read again", async () => {
    const { page, problems } = await open({ comments: 14 });
    await page.clock.install();
    await showGame(page, "hollow");
    const comments = page.getByRole("region", { name: "Comments" });
    const shown = () => page.locator(".comments > .game-comment-list > .comment").count();
    const rereadDetail = async () => {
      const before = (await callsOf(page, "desktop_game_detail")).length;
      await page.clock.fastForward("06:00");
      await page.evaluate(() => window.dispatchEvent(new Event("focus")));
      await waitForCalls(page, "desktop_game_detail", before + 1);
      await page.clock.runFor(100); // lets the reply land
    };
    for (const [sort, count] of [
      ["Top", 6],
      ["Newest", 12],
    ]) {
      await comments.getByRole("button", { name: sort }).click();
      if (count > 6) await comments.getByRole("button", { name: "Show more comments" }).click();
      await page.waitForFunction(
        (wanted) => document.querySelectorAll(".comments > .game-comment-list > .comment").length === wanted,
        count,
      );
      const before = await page
        .locator(".comments > .game-comment-list > .comment .game-comment-body")
        .allTextContents();
      await rereadDetail();
      await page.locator(".game-page .game-action-box").waitFor();
      assert.equal(await comments.getByRole("button", { name: sort }).getAttribute("aria-pressed"), "true", sort);
      assert.equal(await shown(), count, sort);
      assert.deepEqual(
        await page.locator(".comments > .game-comment-list > .comment .game-comment-body").allTextContents(),
        before,
        sort,
      );
    }
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("posts a comment of at most 500 characters once, sending the same key again after a failure", async () => {
    const { page, problems } = await open();
    await showGame(page, "hollow");
    const comments = page.getByRole("region", { name: "Comments" });
    const box = comments.getByRole("textbox", { name: "Your comment" });
    const post = comments.getByRole("button", { name: "Post comment" });
    assert.equal(await post.isDisabled(), true);
    // Emoji count as one character each.
    await box.fill(`${"🎮".repeat(250)}${"a".repeat(251)}`);
    await comments.getByText("501/500").waitFor();
    assert.equal(await post.isDisabled(), true);
    await box.fill(`${"🎮".repeat(250)}${"a".repeat(250)}`);
    await comments.getByText("500/500").waitFor();
    assert.equal(await post.isDisabled(), false);

    await box.fill("  A kind word.  ");
    await page.evaluate(() => window.__fake.rejectOnce("desktop_game_page", "network"));
    await post.click();
    await comments.getByText("Your comment didn’t post. Try again.").waitFor();
    await post.click();
    await comments.getByText("Posted.").waitFor();
    await comments.locator(".game-comment-body", { hasText: "A kind word." }).waitFor();
    assert.equal(await box.inputValue(), "");
    const sent = (await callsOf(page, "desktop_game_page"))
      .map((args) => args.action)
      .filter((action) => action.kind === "comment");
    assert.equal(sent.length, 2);
    assert.equal(sent[0].body, "A kind word.");
    assert.equal(sent[0].key, sent[1].key);
    assert.match(sent[0].key, /^[0-9a-f-]{36}$/);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("says comments couldn't load when the detail has none, and loads them on Try again", async () => {
    const { page } = await open({ withoutComments: ["game-hollow"] });
    await showGame(page, "hollow");
    const comments = page.getByRole("region", { name: "Comments" });
    await comments.getByText("Comments couldn’t load.").waitFor();
    await comments.getByRole("button", { name: "Try again" }).click();
    await comments.locator(".comment").first().waitFor();
    assert.deepEqual(await callsOf(page, "desktop_game_comments"), [
      { game: "game-hollow", query: { sort: "new", cursor: null }, playerId: PLAYER.userId },
    ]);
    await page.close();
  });

  it("offers in the action box what the library's state allows, and acts on it", async () => {
    const problem = (library) => {
      const lantern = library.items.find((item) => item.gameId === "game-lantern");
      lantern.problem = "choose_program";
      lantern.programs = ["Lantern.app", "Lantern Tools.app"];
    };
    const cases = [
      // No sale state answers here: the purchase area offers to check again once its read failed.
      {
        name: "paid, not owned",
        game: "hollow",
        state: "purchase",
        ready: ".sparks-purchase-area [role=alert]",
        buttons: ["Check purchase"],
        price: ["−50%", "$12.99", "$6.49"],
      },
      {
        name: "installed",
        game: "lantern",
        state: "installed",
        buttons: ["Play"],
        press: "Play",
        command: "desktop_download",
        args: { gameId: "game-lantern", action: "play" },
      },
      {
        name: "installed with a problem",
        game: "lantern",
        options: { change: problem },
        state: "installed",
        buttons: ["Lantern.app", "Lantern Tools.app", "Play"],
        press: "Lantern Tools.app",
        command: "desktop_manage_library",
        args: { action: { kind: "choose_program", game_id: "game-lantern", program: "Lantern Tools.app" } },
      },
      {
        name: "downloading",
        game: "orbit",
        state: "download",
        buttons: ["Pause Orbit Drift", "Cancel Orbit Drift"],
        press: "Pause Orbit Drift",
        command: "desktop_download",
        args: { gameId: "game-orbit", action: "pause" },
      },
      {
        name: "free, native",
        game: "arena",
        state: "get",
        buttons: ["Install game"],
        price: ["Free to play"],
        press: "Install game",
        command: "desktop_install",
        args: { gameId: "game-arena", title: "Pocket Arena", artwork: "art/game-arena/tall.png" },
      },
      {
        name: "free web game",
        game: "tiles",
        state: "get",
        buttons: ["Play"],
        press: "Play",
        command: "desktop_play_web_game",
        args: { playerId: PLAYER.userId, gameId: "game-tiles" },
      },
      {
        name: "web game in its window",
        game: "sky",
        state: "running",
        buttons: ["Stop"],
        press: "Stop",
        command: "desktop_stop_web_game",
        args: { playerId: PLAYER.userId, gameId: "game-sky", windowId: "web-game-1" },
      },
      { name: "not playable here", game: "ember", state: "price_only", buttons: [], price: ["$8.99"] },
      { name: "not playable here, no price", game: "frost", state: "price_only", buttons: [], price: ["Paid game"] },
      {
        name: "signed out, free",
        game: "arena",
        options: { signedIn: false },
        state: "signed_out",
        buttons: ["Install game"],
      },
      {
        name: "signed out, paid",
        game: "hollow",
        options: { signedIn: false },
        state: "signed_out",
        buttons: ["Buy $6.49"],
        price: ["−50%", "$12.99", "$6.49"],
      },
    ];
    for (const { name, game, options, state, ready, buttons, price, press, command, args } of cases) {
      const { page, problems } = await open({}, options);
      await showGame(page, game);
      const box = page.locator(".game-action-box");
      await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_game_detail"));
      await page.locator(`.game-action-box[data-state="${state}"]`).waitFor();
      if (ready) await page.locator(ready).waitFor();
      assert.deepEqual(
        await box
          .getByRole("button")
          .evaluateAll((all) => all.map((button) => button.getAttribute("aria-label") ?? button.textContent)),
        buttons,
        name,
      );
      if (price) assert.deepEqual(await priceParts(box), price, name);
      if (press) {
        const before = (await callsOf(page, command)).length;
        await box.getByRole("button", { name: press, exact: true }).click();
        await waitForCalls(page, command, before + 1);
        assert.deepEqual((await callsOf(page, command))[before], args, name);
      }
      assert.deepEqual(problems.errors, [], name);
      await page.close();
    }
  });

  it("asks once for fresh trailer links and gives up on the trailer at its second error", async () => {
    const { page, problems } = await open({ trailers: ["game-hollow"] });
    await showGame(page, "hollow");
    await page.locator(".game-gallery-stage").getByText("The trailer couldn’t play right now.").waitFor();
    // The first read, then the one the first error asked for; the second error reads nothing more.
    assert.equal((await callsOf(page, "desktop_game_detail")).length, 2);
    assert.equal(await page.locator(".game-gallery-stage video").count(), 0);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("lists every update in its dialog, reading older ones page by page", async () => {
    const { page, problems } = await open();
    await showGame(page, "hollow");
    const section = page.getByRole("region", { name: "Recent events and announcements" });
    assert.equal(await section.locator(".game-update-card").count(), 2);
    assert.match(
      await section.locator(".game-update-excerpt").first().textContent(),
      /^What changed Smoother lantern light\..*…$/,
    );
    await section.getByRole("button", { name: "See all updates" }).click();
    const dialog = page.getByRole("dialog", { name: "Hollow Bell updates" });
    await dialog.locator("li").nth(2).waitFor();
    assert.equal(await dialog.locator("li").count(), 3);
    await dialog.getByRole("button", { name: "Older updates" }).click();
    await dialog.locator("li").nth(5).waitFor();
    await dialog.getByRole("button", { name: "Older updates" }).click();
    await dialog.locator("li").nth(7).waitFor();
    assert.equal(await dialog.getByRole("button", { name: "Older updates" }).count(), 0);
    assert.deepEqual(
      (await callsOf(page, "desktop_game_updates")).map((args) => args.cursor),
      [null, "at-3", "at-6"],
    );
    await dialog.getByRole("button", { name: "Close" }).click();
    assert.equal(await page.getByRole("dialog").count(), 0);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("says a game it cannot find isn't published here, and goes back to browsing", async () => {
    const { page } = await open({});
    await page.locator(".store-home").waitFor();
    await page.evaluate(() => {
      window.__fake.pendingLink = { kind: "game", game: "no-such-game" };
      window.__fake.emit("desktop-link");
    });
    await page.getByText("Nothing is ready to show yet. This game isn’t published here.").waitFor();
    await page.getByRole("button", { name: "Browse games" }).click();
    await page.locator(".game-page, .store-state").first().waitFor({ state: "detached" });
    await page.close();
  });

  it("opens the report dialog for the game from More options and the rail and for a comment, and the invitation flow", async () => {
    const { page, problems } = await open();
    await showGame(page, "hollow");
    await page.getByRole("button", { name: "More options" }).click();
    await page.getByRole("menuitem", { name: "Report game" }).click();
    await page.getByRole("dialog", { name: "Report game" }).waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "detached" });
    await page.getByRole("button", { name: "Report this game" }).click();
    await page.getByRole("dialog", { name: "Report game" }).waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Report comment by Player 1" }).click();
    await page.getByRole("dialog", { name: "Report comment" }).waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "detached" });
    // Inviting opens the social pages' invitation flow for this game (which reads the desktop preferences).
    await page.evaluate(() => window.__fake.reply("desktop_preferences", { openAtLogin: false, notifications: true }));
    await page.locator(".game-buy-box").getByRole("button", { name: "Invite friends" }).click();
    await page.getByRole("dialog", { name: "Invite friends" }).waitFor();
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("saves once after sign-in when Save was pressed signed out, and sends nothing when the account had saved it", async () => {
    const onboarded = {
      userId: PLAYER.userId,
      profile: { handle: null, displayName: "Player", version: 1, needsProfileSetup: false },
      ageBand: "adult",
    };
    for (const alreadySaved of [false, true]) {
      const { page, problems } = await open({}, { signedIn: false });
      await showGame(page, "hollow");
      if (alreadySaved) {
        await page.evaluate(
          (player) =>
            window.__fake.reply("desktop_game_page", {
              playerId: player,
              gameId: "game-hollow",
              saved: true,
              liked: false,
              likes: 0,
            }),
          PLAYER.userId,
        );
      }
      await page.locator(".game-title-actions").getByRole("button", { name: "Save", exact: true }).click();
      await page.getByRole("dialog", { name: "Sign in to save games" }).waitFor();
      await page.evaluate((value) => {
        window.__fake.reply("desktop_onboarding", value);
        window.__fake.reply("desktop_preferences", { openAtLogin: false, notifications: true });
      }, onboarded);
      await page.evaluate(
        (player) =>
          window.__fake.status({
            state: "account",
            account: { revision: 2, status: "signed_in", player, problem: null },
          }),
        PLAYER,
      );
      await page.locator(".game-title-actions").getByRole("button", { name: "Saved to Library" }).waitFor();
      const changes = (await callsOf(page, "desktop_game_page"))
        .map((args) => args.action)
        .filter((action) => action.kind !== "read");
      assert.deepEqual(changes, alreadySaved ? [] : [{ kind: "save", saved: true }], `already saved: ${alreadySaved}`);
      assert.deepEqual(problems.errors, []);
      await page.close();
    }
  });

  it("plays, not installs, a game the library shows installed once the player has signed in", async () => {
    const { page } = await open({}, { signedIn: false });
    await showGame(page, "arena");
    await page.locator(".game-action-box").getByRole("button", { name: "Install game" }).click();
    await page.getByRole("dialog", { name: "Sign in to play" }).waitFor();
    await page.evaluate(
      ([library, player]) => {
        window.__fake.reply("desktop_onboarding", {
          userId: player.userId,
          profile: { handle: null, displayName: "Player", version: 1, needsProfileSetup: false },
          ageBand: "adult",
        });
        window.__fake.reply("desktop_preferences", { openAtLogin: false, notifications: true });
        window.__fake.status({ state: "library", library });
        window.__fake.status({
          state: "account",
          account: { revision: 2, status: "signed_in", player, problem: null },
        });
      },
      [
        librarySnapshot(3, [libraryItem({ gameId: "game-arena", title: "Pocket Arena" })], { playerId: PLAYER.userId }),
        PLAYER,
      ],
    );
    await page.waitForFunction(() =>
      window.__fake.calls.some((call) => call.command === "desktop_download" || call.command === "desktop_install"),
    );
    assert.deepEqual(await callsOf(page, "desktop_download"), [{ gameId: "game-arena", action: "play" }]);
    assert.deepEqual(await callsOf(page, "desktop_install"), []);
    await page.close();
  });

  it("asks a signed-out player to sign in to play, with the title of what they pressed", async () => {
    const { page } = await open({}, { signedIn: false });
    await showGame(page, "hollow");
    await page.locator(".game-action-box").getByRole("button", { name: "Buy $6.49" }).click();
    await page.getByRole("dialog", { name: "Sign in to buy this" }).waitFor();
    await page.close();
  });
});
