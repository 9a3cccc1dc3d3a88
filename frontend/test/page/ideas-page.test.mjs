import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, servePages, statusFixture } from "./harness.mjs";

const connected = () =>
  ["web_games", "connecting", "connected", "social", "game_checkout"].map((state) => statusFixture(state));

const callsOf = (page, command) =>
  page.evaluate(
    (name) => window.__fake.calls.filter((call) => call.command === name).map((call) => call.args),
    command,
  );

/** Opens the Idea Board the way a link from outside does, once the store is up. */
async function showBoard(page) {
  await page.locator(".store-home").waitFor();
  await page.evaluate(() => {
    window.__fake.pendingLink = { kind: "page", page: "ideas" };
    window.__fake.emit("desktop-link");
  });
  await page.locator(".ideas-board h1").waitFor();
}

async function openIdea(page, title) {
  await page.getByRole("button", { name: `Open idea: ${title}` }).click();
  await page.locator(".idea-page h1", { hasText: title }).waitFor();
}

const png = (size) => {
  const bytes = Buffer.alloc(size);
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]).copy(bytes);
  return bytes;
};
const file = (name, size = 64, mimeType = "image/png") => ({ name, mimeType, buffer: png(size) });

describe("the ideas board", () => {
  const pages = servePages();
  const open = (ideas = {}) =>
    openPage(pages.browser.context, `${pages.server.origin}/`, { connect: connected(), store: {}, ideas });

  it("posts an idea with an image from a draft that survived a reload of the page", async () => {
    const { page, problems } = await open();
    await showBoard(page);
    await page.getByRole("button", { name: "Post an idea" }).click();
    await page.getByLabel("Title").fill("  A lighthouse for two  ");
    await page
      .getByLabel("Describe the game you wish existed")
      .fill("Keep the light <script>alert(1)</script> burning.");
    await page.getByRole("button", { name: "Co-op" }).click();

    await page.reload();
    await showBoard(page);
    await page.getByRole("button", { name: "Post an idea" }).click();
    assert.equal(await page.getByLabel("Title").inputValue(), "  A lighthouse for two  ");
    assert.equal(await page.getByRole("button", { name: "Co-op" }).getAttribute("aria-pressed"), "true");

    await page.getByLabel("Choose images").setInputFiles([file("one.png")]);
    await page.locator('.idea-thumbnails li[data-state="ready"]').waitFor();
    await page.getByRole("button", { name: "Post idea" }).click();
    await page.locator(".idea-page h1", { hasText: "A lighthouse for two" }).waitFor();
    // Player text is shown as text: the markup is there to read, not run.
    assert.equal(await page.locator(".idea-body").textContent(), "Keep the light <script>alert(1)</script> burning.");
    const board = await callsOf(page, "desktop_idea_board");
    assert.equal(board[0].action.kind, "image");
    assert.equal(board[0].action.contentType, "image/png");
    assert.equal(Buffer.from(board[0].action.data, "base64").length, 64);
    const { key, ...post } = board[1].action;
    assert.deepEqual(post, {
      kind: "post",
      title: "A lighthouse for two",
      body: "Keep the light <script>alert(1)</script> burning.",
      tags: ["Co-op"],
      imageIds: ["image-1"],
    });
    assert.match(key, /^[0-9a-f-]{36}$/);
    assert.equal(await page.evaluate(() => sessionStorage.getItem("orlume-desktop-idea-draft")), null);
    assert.deepEqual(problems.errors, []);
  });

  it("shows the ideas players want on the home page, each opening its idea", async () => {
    const { page } = await open();
    const row = page.locator(".ideas-row");
    await row.getByRole("heading", { name: "Ideas players want" }).waitFor();
    assert.deepEqual(await row.locator(".idea-tile-title").allTextContents(), [
      "Idea number 1",
      "Idea number 2",
      "Idea number 3",
    ]);
    await row.getByRole("button", { name: "Open idea: Idea number 3" }).click();
    await page.locator(".idea-page h1", { hasText: "Idea number 3" }).waitFor();
    assert.deepEqual(await callsOf(page, "desktop_ideas"), [
      { query: { kind: "list", sort: "top", status: null, cursor: null } },
      { query: { kind: "one", id: "idea-3" } },
    ]);
  });

  it("keeps four images and says why when a fifth or a file over 5 MB is chosen", async () => {
    const { page } = await open();
    await showBoard(page);
    await page.getByRole("button", { name: "Post an idea" }).click();
    await page.getByLabel("Choose images").setInputFiles([file("big.png", 5_242_881), file("a.png"), file("b.png")]);
    await page.getByText("Up to 4 images: PNG, JPEG or WebP, 5 MB each.").waitFor();
    await page.getByLabel("Choose images").setInputFiles(["c", "d", "e"].map((name) => file(`${name}.png`)));
    await page.getByText("Up to 4 images: PNG, JPEG or WebP, 5 MB each.").waitFor();
    await page.waitForFunction(() => document.querySelectorAll('.idea-thumbnails li[data-state="ready"]').length === 4);
    assert.equal(await page.getByRole("button", { name: /^Add/ }).count(), 0);
    assert.equal((await callsOf(page, "desktop_idea_board")).length, 4);
  });

  it("counts the images chosen, not only those already read: two quick choices of three send four", async () => {
    const { page } = await open();
    await showBoard(page);
    await page.getByRole("button", { name: "Post an idea" }).click();
    // Both choices land before the first file is read, as two quick picks of large images do.
    await page.getByLabel("Choose images").evaluate((input) => {
      const choose = (names) => {
        const files = new DataTransfer();
        for (const name of names) files.items.add(new File([new Uint8Array(64)], name, { type: "image/png" }));
        input.files = files.files;
        input.dispatchEvent(new Event("change", { bubbles: true }));
      };
      choose(["a.png", "b.png", "c.png"]);
      choose(["d.png", "e.png", "f.png"]);
    });
    await page.waitForFunction(() => document.querySelectorAll('.idea-thumbnails li[data-state="ready"]').length >= 4);
    await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
    assert.equal((await callsOf(page, "desktop_idea_board")).length, 4, "images sent");
    assert.equal(await page.locator(".idea-thumbnails li").count(), 4, "thumbnails");
    await page.getByText("Up to 4 images: PNG, JPEG or WebP, 5 MB each.").waitFor();
  });

  it("drops a reply for an idea that is no longer shown", async () => {
    const { page } = await open();
    await showBoard(page);
    await page.evaluate(() => {
      window.__heldIdea = window.__fake.hold("desktop_ideas");
    });
    await page.getByRole("button", { name: "Open idea: Idea number 2" }).click();
    // Idea 2's read is the held one before the link takes the page away from it.
    await page.evaluate(() => window.__heldIdea.then(() => true));
    await page.evaluate(() => {
      window.__fake.pendingLink = { kind: "page", page: "ideas" };
      window.__fake.emit("desktop-link");
    });
    await openIdea(page, "Idea number 3");
    await page.evaluate(async () => {
      const held = await window.__heldIdea;
      held.resolve({
        kind: "one",
        idea: {
          id: "idea-2",
          title: "Stale idea",
          body: "",
          tags: [],
          likeCount: 1,
          author: null,
          createdAt: "2026-11-02T00:00:00Z",
          status: "open",
          activeClaimCount: 0,
          madeCount: 0,
          commentCount: 0,
          images: [],
        },
        comments: [],
        made: [],
        claims: [],
      });
    });
    // Two frames after the stale reply: a view that took it would have drawn it by then.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.equal(await page.locator(".idea-page h1").textContent(), "Idea number 3");
    assert.equal(await page.getByText("Stale idea").count(), 0);
  });

  it("shows each problem's own text, and its place's text for codes without one", async () => {
    const { page } = await open();
    await showBoard(page);
    await openIdea(page, "Idea number 2");
    const like = page.locator(".idea-pills").getByRole("button", { name: /^Like Idea number 2/ });
    const cases = [
      ["sign_in_required", "Sign in with your Orlume account to continue."],
      ["not_found", "This idea is no longer available."],
      ["forbidden", "Only the person who posted or claimed this can do that."],
      ["age_restricted", "Posting and making ideas are for players 13 and older."],
      ["social_restricted", "This account can’t post or make ideas right now. You can still read and like them."],
      ["handle_required", "Choose your @handle in Settings before you post or claim an idea."],
      ["text_not_allowed", "Some of that text isn’t allowed. Edit it and try again."],
      ["conflict", "This idea changed. Reload and try again."],
      ["rate_limited", "You’re going quickly. Try again in a bit."],
      ["daily_limit", "You’ve posted 5 ideas today. Come back tomorrow for more."],
      ["idea_duplicate", "You already posted an idea with this title today."],
      ["image_not_ready", "One of the images didn’t finish uploading. Remove it and try again."],
      ["images_unavailable", "Images can’t be added right now. You can post without them."],
      ["idea_claimed", "Someone has claimed this idea, so it can’t be edited anymore."],
      ["already_claimed", "You’re already making this idea."],
      ["claim_limit", "You can make up to 3 ideas at once. Release one to claim this."],
      ["reclaim_limit", "You’ve already claimed this idea twice."],
      ["claim_not_active", "This claim isn’t active anymore. Claim the idea again to link a game."],
      ["game_already_linked", "That game is already linked to this idea."],
      [
        "game_not_eligible",
        "That game can’t be linked. It must be yours, playable, and released or updated after you claimed this idea, or after it was posted if you link without a claim.",
      ],
      ["unavailable", "Your like didn’t save. Try again."],
      ["invalid_response", "Your like didn’t save. Try again."],
      ["invalid_request", "Your like didn’t save. Try again."],
    ];
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_idea"));
    for (const [code, text] of cases) {
      await page.evaluate((problem) => window.__fake.rejectOnce("desktop_idea", problem), code);
      await like.click();
      await page.locator(".idea-note", { hasText: text }).waitFor();
      assert.equal(await like.getAttribute("aria-pressed"), "false", code);
    }
    // A like that lands counts on the button and in the line under the title alike, each part apart.
    await like.click();
    const liked = page.locator(".idea-pills").getByRole("button", { name: "Liked Idea number 2, 9 likes" });
    await liked.waitFor();
    assert.equal(await liked.textContent(), "Liked 9");
    assert.match(await page.locator(".idea-meta").textContent(), /^Open 9 likes · Nov 2, 2026$/);
  });

  it("labels only the running claim action: linking a made game leaves the claim button as it was", async () => {
    const { page } = await open();
    await showBoard(page);
    await openIdea(page, "Idea number 2");
    const rail = page.locator(".idea-claims-rail");
    await rail.getByRole("button", { name: "Made it since this was posted? Link your game" }).click();
    const picker = rail.getByRole("dialog", { name: "Link a game you already made" });
    await picker.getByRole("radio").first().check();
    await page.evaluate(() => {
      window.__heldClaim = window.__fake.hold("desktop_idea");
    });
    await picker.getByRole("button", { name: "Link game" }).click();
    await page.evaluate(() => window.__heldClaim.then(() => true));
    await picker.getByRole("button", { name: "Linking…" }).waitFor();
    assert.equal(await rail.getByRole("button", { name: "Claiming…" }).count(), 0);
    assert.equal(await rail.getByRole("button", { name: "I’d love to make this" }).isDisabled(), true);
    await page.evaluate(async () => (await window.__heldClaim).reject("game_not_eligible"));
    await rail.locator(".idea-claim-alert", { hasText: "That game can’t be linked." }).waitFor();
  });

  it("counts each claim down on the clock and lets lapsed ones go", async () => {
    const now = Date.UTC(2026, 11, 16, 12, 0, 0);
    const { page } = await open({ now });
    await showBoard(page);
    // The context's clock: this test runs last.
    await page.clock.install({ time: now });
    await openIdea(page, "Idea number 1");
    const rail = page.locator(".idea-claims-rail");
    await rail.getByRole("heading", { name: "Being made by 2 creators" }).waitFor();
    const bars = rail.getByRole("progressbar");
    assert.deepEqual(
      await bars.evaluateAll((all) =>
        all.map((bar) => [bar.getAttribute("aria-label"), bar.getAttribute("aria-valuenow")]),
      ),
      [
        ["Pixel Orchard: 2 days 1 hour left", "2.9"],
        ["A creator: 1 minute left", "0"],
        ["Quiet Fox: claim lapsed", "0"],
        ["Late Owl: claim lapsed", "0"],
      ],
    );
    await page.clock.fastForward(60_000);
    await rail.getByRole("heading", { name: "Being made", exact: true }).waitFor();
    assert.equal(await bars.nth(0).getAttribute("aria-label"), "Pixel Orchard: 2 days 1 hour left");
    assert.equal(await rail.getByRole("progressbar", { name: "A creator: claim lapsed" }).count(), 1);
  });

  const edit = async (page, title) => {
    await page.locator(".idea-pills").getByRole("button", { name: "Edit" }).click();
    const dialog = page.getByRole("dialog", { name: "Edit your idea" });
    await dialog.getByLabel("Title").fill(title);
    await dialog.getByRole("button", { name: "Save changes" }).click();
  };

  it("takes the player's view each action answers with: a second edit saves, a claim shows as the player's own", async () => {
    const { page, problems } = await open({ mine: ["idea-2"] });
    await showBoard(page);
    await openIdea(page, "Idea number 2");
    // A failed save says so in the dialog, which stays open for the next press.
    await page.evaluate(() => window.__fake.rejectOnce("desktop_idea", "unavailable"));
    await edit(page, "Idea number 2, sharper");
    const dialog = page.getByRole("dialog", { name: "Edit your idea" });
    await dialog.getByRole("alert").getByText("Your changes didn’t save. Try again.").waitFor();
    await dialog.getByRole("button", { name: "Save changes" }).click();
    await page.locator(".idea-page h1", { hasText: "Idea number 2, sharper" }).waitFor();
    await edit(page, "Idea number 2, sharpest");
    await page.locator(".idea-page h1", { hasText: "Idea number 2, sharpest" }).waitFor();
    const edits = (await callsOf(page, "desktop_idea"))
      .filter((call) => call.action.kind === "edit")
      .map((call) => call.action.expectedRevision);
    assert.deepEqual(edits, [1, 1, 2]);

    const rail = page.locator(".idea-claims-rail");
    await rail.getByRole("button", { name: "I’d love to make this" }).click();
    await rail.getByRole("button", { name: "Release my claim" }).waitFor();
    assert.equal(await rail.getByRole("button", { name: "I’d love to make this" }).count(), 0);
    assert.deepEqual(problems.errors, []);
  });

  it("says only of the running rail action that it runs", async () => {
    const { page } = await open({ claimed: ["idea-3"] });
    await showBoard(page);
    await openIdea(page, "Idea number 3");
    const rail = page.locator(".idea-claims-rail");
    await rail.getByRole("button", { name: "Link my game" }).click();
    await rail.getByRole("radio").first().check();
    await page.evaluate(() => {
      window.__heldLink = window.__fake.hold("desktop_idea");
    });
    await rail.getByRole("button", { name: "Link game" }).click();
    await page.evaluate(() => window.__heldLink.then(() => true));
    await rail.getByRole("button", { name: "Linking…" }).waitFor();
    assert.deepEqual(await rail.locator(".idea-claim-actions button").allTextContents(), [
      "Link my game",
      "Release my claim",
    ]);
    assert.equal(await rail.getByRole("button", { name: "Release my claim" }).isDisabled(), true);
  });
});
