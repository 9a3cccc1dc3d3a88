import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, overflowing, servePages, statusFixture } from "./harness.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "game_checkout"].map(statusFixture);
const ME = "player-demo";
const ADA = { id: "player-ada", displayName: "Ada Lovelace", handle: "ada" };
const BO = { id: "player-bo", displayName: "Bo", handle: "bo_plays" };
const CY = { id: "player-cy", displayName: "Cy Okafor", handle: null };
const FAY = { id: "player-fay", displayName: "Fay Ito", handle: "fay" };
const NOW = "2026-10-20T12:00:00Z";

const member = (player, joinedOrder) => ({ player, joinedOrder, inActivityGame: false });
const SHARED_PARTY = {
  id: "party-1",
  leaderId: ME,
  memberLimit: 8,
  version: 3,
  locked: false,
  members: [member({ id: ME, displayName: "Demo Player", handle: "demo" }, 1), member(BO, 2)],
  activity: null,
};
const INVITATION = {
  id: "inv-1",
  version: 1,
  direction: "incoming",
  player: BO,
  partyId: "party-bo",
  leaderId: BO.id,
  memberCount: 2,
  memberLimit: 8,
  game: { id: "game-lantern", title: "Lantern Keeper" },
};
const message = (sequence, senderId, text = `Message ${sequence}`) => ({
  id: `dm-${sequence}`,
  sequence,
  senderId,
  text,
  createdAt: "2026-10-20T11:00:00Z",
});

const socialActions = (page, kind) =>
  page.evaluate(
    (wanted) =>
      window.__fake.calls
        .filter((call) => call.command === "desktop_social" && call.args.action.kind === wanted)
        .map((call) => call.args.action),
    kind,
  );
const waitForAction = (page, kind, count = 1) =>
  page.waitForFunction(
    ([wanted, n]) =>
      window.__fake.calls.filter((call) => call.command === "desktop_social" && call.args.action.kind === wanted)
        .length >= n,
    [kind, count],
  );
const push = (page, patch) => page.evaluate((next) => window.__social.push(next), patch);
const answer = (page, kind, reply) =>
  page.evaluate(([wanted, value]) => window.__social.on(wanted, value), [kind, reply]);
const state = (page) => page.evaluate(() => window.__social.state);
const sequences = (page) =>
  page
    .locator(".social-thread-messages [data-sequence]")
    .evaluateAll((items) => items.map((item) => Number(item.dataset.sequence)));

async function goTo(page, name) {
  await page.getByRole("button", { name: /^Account menu for / }).click();
  await page.getByRole("menuitem", { name: new RegExp(`^${name}`) }).click();
  await page.locator(`main[data-page="${name.toLowerCase()}"]`).waitFor();
}

describe("the social pages", () => {
  const pages = servePages();
  const open = async (social = {}, first = "Friends", more = {}) => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: CONNECTED,
      withCommandsNotYetBuilt: true,
      store: {},
      social,
      ...more,
    });
    await opened.page.clock.setFixedTime(new Date(NOW));
    await opened.page.reload();
    if (first) await goTo(opened.page, first);
    return opened;
  };

  it("shows each availability and each social problem as its text, and asks for a refresh", async () => {
    const { page, problems } = await open({ availability: "loading" });
    const frame = page.locator(".social-unavailable");
    const availabilities = [
      ["loading", null, "Getting your friends", "One moment while Orlume loads your friends."],
      [
        "age_restricted",
        null,
        "Friends aren’t available for this account",
        "Friends, parties and messages are for players 13 and older.",
      ],
      [
        "social_restricted",
        null,
        "Your social features are restricted",
        "Friends, parties and messages are paused for this account. You can still report players.",
      ],
      ["failed", null, "Friends couldn’t load", "Friends couldn’t be reached. Try again in a moment."],
      [
        "signed_out",
        null,
        "Play with friends",
        "Sign in to add friends and see who’s online and what they’re playing.",
      ],
    ];
    for (const [availability, problem, title, text] of availabilities) {
      await push(page, { availability, problem });
      await frame.getByRole("heading", { name: title }).waitFor();
      assert.equal(await frame.locator("p").first().textContent(), text, availability);
    }
    // Signed in, so no "Sign in" button even while the social state says signed out.
    assert.equal(await frame.getByRole("button", { name: "Sign in" }).count(), 0);

    const problemTexts = [
      ["sign_in_required", "Sign in to Orlume to see your friends."],
      ["age_restricted", "Friends aren’t available for this account."],
      ["social_restricted", "Your social features are restricted."],
      ["not_found", "No player found."],
      ["forbidden", "Your account can’t do that right now."],
      ["gone", "This invite has expired or was withdrawn."],
      ["conflict", "This changed while you were looking. It’s been refreshed."],
      ["idempotency_conflict", "This changed while you were looking. It’s been refreshed."],
      ["already_in_party", "You’re already in a party. Leave it to join another."],
      ["party_full", "This party is full."],
      ["party_locked", "The party is matchmaking right now. Try again when it’s done."],
      ["not_party_leader", "Only the party leader can do that."],
      ["game_not_found", "That game can’t be played with your party right now."],
      ["text_not_allowed", "That message can’t be sent. It’s back in the message box so you can change it."],
      ["rejected", "Orlume couldn’t accept that."],
      ["rate_limited", "You’re doing that a lot. Wait a minute, then try again."],
      ["invalid_request", "Orlume couldn’t accept that request."],
      ["not_supported", "This isn’t available yet."],
      ["unavailable", "Friends couldn’t be reached. Try again in a moment."],
      ["invalid_response", "Orlume’s reply couldn’t be confirmed. Try again."],
      ["storage_unavailable", "Orlume couldn’t save this message on your computer. Try again."],
      ["outbox_full", "Wait for your other messages to send, then try again."],
      ["busy", "Something went wrong. Try again."],
    ];
    for (const [problem, text] of problemTexts) {
      await push(page, { availability: "failed", problem });
      await frame.locator("p", { hasText: text }).waitFor();
      assert.equal(await frame.locator("p").first().textContent(), text, problem);
    }
    await frame.getByRole("button", { name: "Try again" }).click();
    await waitForAction(page, "refresh");
    assert.deepEqual(await socialActions(page, "refresh"), [{ kind: "refresh" }]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("answers friend requests and shows the answer only when the next state arrives", async () => {
    const { page, problems } = await open();
    const requests = page.getByRole("region", { name: "Friend requests" });
    const friends = page.getByRole("region", { name: "Friends", exact: true });
    const sent = page.getByRole("region", { name: "Sent requests" });
    const cases = [
      {
        button: requests.getByRole("button", { name: "Accept friend request from Cy Okafor" }),
        action: { kind: "answer_friend_request", playerId: CY.id, answer: "accept" },
        stays: requests.getByText("Cy Okafor"),
        next: (now) => ({
          incomingRequests: now.incomingRequests.filter((entry) => entry.player.id !== CY.id),
          friends: [...now.friends, { player: CY, presence: { state: "online" } }],
        }),
        after: async () => {
          await friends.getByRole("heading", { name: "Friends · 5" }).waitFor();
          await friends.getByRole("button", { name: "Player options for Cy Okafor" }).waitFor();
        },
      },
      {
        button: requests.getByRole("button", { name: "Decline friend request from Fay Ito" }),
        action: { kind: "answer_friend_request", playerId: FAY.id, answer: "decline" },
        stays: requests.getByText("Fay Ito"),
        next: () => ({ incomingRequests: [] }),
        after: () => requests.waitFor({ state: "detached" }),
      },
      {
        button: sent.getByRole("button", { name: "Cancel friend request to Gus Bell" }),
        action: { kind: "answer_friend_request", playerId: "player-gus", answer: "cancel" },
        stays: sent.getByText("Gus Bell"),
        next: () => ({ outgoingRequests: [] }),
        after: () => sent.waitFor({ state: "detached" }),
      },
    ];
    for (const [index, step] of cases.entries()) {
      await step.button.click();
      await waitForAction(page, "answer_friend_request", index + 1);
      assert.deepEqual((await socialActions(page, "answer_friend_request")).at(-1), step.action);
      // The reply came and the runner let go; the lists still show the pushed state.
      await step.button.and(page.locator(":enabled")).waitFor();
      assert.equal(await step.stays.count(), 1, step.action.answer);
      await push(page, step.next(await state(page)));
      await step.after();
    }
    // Player-supplied names are text: the markup in one stays visible characters.
    assert.equal(await friends.getByText("Eli <b>Bold</b>").count(), 1);
    assert.equal(await friends.locator("b").count(), 0);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("asks to leave a shared party first when joining a friend or accepting an invitation", async () => {
    const entries = [
      {
        page: "Friends",
        button: "Join Ada Lovelace in Lantern Keeper",
        title: "Leave your party and join Ada Lovelace?",
        kind: "join_friend_party",
        action: { kind: "join_friend_party", playerId: ADA.id, leave: true },
      },
      {
        page: "Party",
        button: "Join Bo",
        title: "Leave your party and join Bo?",
        kind: "accept_party_invitation",
        action: {
          kind: "accept_party_invitation",
          invitationId: "inv-1",
          version: 1,
          leave: { partyId: "party-1", version: 3 },
        },
      },
    ];
    for (const entry of entries) {
      const { page, problems } = await open({ party: SHARED_PARTY, incomingInvitations: [INVITATION] }, entry.page);
      await page.getByRole("button", { name: entry.button, exact: true }).first().click();
      const confirm = page.getByRole("dialog", { name: entry.title });
      await confirm
        .getByText(
          "You can only be in one party at a time. Leadership of your current party passes to the next member.",
        )
        .waitFor();
      assert.deepEqual(await socialActions(page, entry.kind), [], "nothing is sent before the player confirms");
      await confirm.getByRole("button", { name: "Cancel" }).click();
      await confirm.waitFor({ state: "detached" });
      assert.deepEqual(await socialActions(page, entry.kind), []);
      await page.getByRole("button", { name: entry.button, exact: true }).first().click();
      await confirm.getByRole("button", { name: "Leave and join" }).click();
      await waitForAction(page, entry.kind);
      assert.deepEqual(await socialActions(page, entry.kind), [entry.action]);
      assert.deepEqual(problems.errors, []);
      await page.close();
    }
  });

  it("keeps a thread in order without duplicates through older pages and catch-ups, and marks it read", async () => {
    const { page, problems } = await open({}, "Messages");
    await page.getByRole("button", { name: "Conversation with Ada Lovelace, 2 unread" }).click();
    await page.locator('[data-sequence="60"]').waitFor();
    const range = (from, to) => Array.from({ length: to - from + 1 }, (_, index) => from + index);
    assert.deepEqual(await sequences(page), range(41, 60));
    assert.deepEqual(await socialActions(page, "thread"), [{ kind: "thread", playerId: ADA.id, cursor: null }]);
    await waitForAction(page, "mark_read");
    assert.deepEqual(await socialActions(page, "mark_read"), [{ kind: "mark_read", playerId: ADA.id, sequence: 60 }]);

    // An older page that overlaps the loaded one by a message.
    await answer(page, "thread", {
      kind: "thread",
      messages: range(20, 41)
        .reverse()
        .map((sequence) => message(sequence, sequence % 2 ? ADA.id : ME)),
      cursor: "before:20",
      complete: true,
    });
    await page.getByRole("button", { name: "Load earlier messages" }).click();
    await page.locator('[data-sequence="20"]').waitFor();
    assert.deepEqual((await socialActions(page, "thread"))[1], {
      kind: "thread",
      playerId: ADA.id,
      cursor: "before:41",
    });
    assert.deepEqual(await sequences(page), range(20, 60));

    // A catch-up that repeats a loaded message and arrives out of order.
    await answer(page, "thread_after", {
      kind: "thread",
      messages: [message(62, ADA.id), message(60, ME, "See you in the lighthouse?"), message(61, ADA.id)],
      cursor: null,
      complete: true,
    });
    await push(page, { messagesRevision: 2 });
    await page.locator('[data-sequence="62"]').waitFor();
    assert.deepEqual(await socialActions(page, "thread_after"), [
      { kind: "thread_after", playerId: ADA.id, after: 60 },
    ]);
    assert.deepEqual(await sequences(page), range(20, 62));
    await waitForAction(page, "mark_read", 2);
    assert.deepEqual((await socialActions(page, "mark_read"))[1], {
      kind: "mark_read",
      playerId: ADA.id,
      sequence: 62,
    });

    // An incomplete catch-up reads the whole thread again instead of appending.
    await answer(page, "thread_after", {
      kind: "thread",
      messages: [message(70, ADA.id)],
      cursor: null,
      complete: false,
    });
    await answer(page, "thread", {
      kind: "thread",
      messages: range(55, 64)
        .reverse()
        .map((sequence) => message(sequence, ADA.id)),
      cursor: null,
      complete: true,
    });
    await push(page, { messagesRevision: 3 });
    await waitForAction(page, "thread", 3);
    await page.locator('[data-sequence="20"]').waitFor({ state: "detached" });
    assert.deepEqual(await sequences(page), range(55, 64));
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows a queued message's delivery, retries it and discards it", async () => {
    const { page, problems } = await open({}, "Messages");
    await page.getByRole("button", { name: "Conversation with Bo" }).click();
    const thread = page.getByRole("region", { name: "Conversation with Bo" });
    await thread.getByText("Say hi to Bo.").waitFor();
    const queued = (id) => ({ id, peerId: BO.id, text: `queued ${id}`, createdAt: "2026-10-20T11:59:00Z" });
    const row = (id) => thread.locator(`[data-outbox="${id}"]`);
    const states = [
      [null, "Sending…", false, false],
      ["retryable", "Couldn’t send.", true, true],
      ["recipient_unavailable", "Not delivered. Messages are only between friends.", false, true],
      ["refused", "Not sent.", false, true],
    ];
    for (const [failure, text, retry, discard] of states) {
      await push(page, { outbox: [{ ...queued("out-1"), failure }] });
      await row("out-1").getByText(text).waitFor();
      assert.equal(
        await row("out-1").getByRole("button", { name: "Try again" }).count(),
        retry ? 1 : 0,
        String(failure),
      );
      assert.equal(
        await row("out-1").getByRole("button", { name: "Delete message" }).count(),
        discard ? 1 : 0,
        String(failure),
      );
    }

    await push(page, { outbox: [{ ...queued("out-1"), failure: "retryable" }] });
    await answer(page, "retry_message", { kind: "sent", message: message(6, ME, "queued out-1") });
    await row("out-1").getByRole("button", { name: "Try again" }).click();
    await waitForAction(page, "retry_message");
    assert.deepEqual(await socialActions(page, "retry_message"), [{ kind: "retry_message", id: "out-1" }]);
    await thread.locator('[data-sequence="6"]').waitFor();
    await push(page, { outbox: [] });
    await row("out-1").waitFor({ state: "detached" });
    assert.deepEqual(await sequences(page), [6]);

    await push(page, { outbox: [{ ...queued("out-2"), failure: "refused" }] });
    await row("out-2").getByRole("button", { name: "Delete message" }).click();
    await waitForAction(page, "discard_message");
    assert.deepEqual(await socialActions(page, "discard_message"), [{ kind: "discard_message", id: "out-2" }]);
    assert.equal(await row("out-2").count(), 1, "the queued message stays until the next state drops it");
    await push(page, { outbox: [] });
    await row("out-2").waitFor({ state: "detached" });
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("opens each kind of inbox notice where it belongs", async () => {
    const at = (name) => (page) => page.locator(`main[data-page="${name}"]`).waitFor();
    // The idea itself, not only the ideas page: its heading, and the one idea read.
    const idea = (title) => async (page) => {
      await page.locator(".idea-page h1", { hasText: title }).waitFor();
      const reads = await page.evaluate(() =>
        window.__fake.calls
          .filter((call) => call.command === "desktop_ideas" && call.args.query.kind === "one")
          .map((call) => call.args.query.id),
      );
      assert.deepEqual(reads, [title === "Idea number 2" ? "idea-2" : "idea-3"]);
    };
    const cases = [
      { text: "Cy Okafor wants to be friends", read: true, arrives: at("friends") },
      {
        text: "Ada Lovelace accepted your friend request",
        read: true,
        arrives: (page) => page.getByRole("dialog", { name: "Ada Lovelace" }).waitFor(),
      },
      {
        text: "Ada Lovelace sent you a message",
        read: false,
        arrives: (page) => page.getByRole("region", { name: "Conversation with Ada Lovelace" }).waitFor(),
      },
      {
        text: "Bo replied to your comment",
        read: true,
        arrives: async (page) => {
          await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_open_website"));
          const call = await page.evaluate(
            () => window.__fake.calls.find((entry) => entry.command === "desktop_open_website").args,
          );
          assert.deepEqual(call, { destination: { game: { gameId: "game-lantern", comments: true } } });
        },
        page: "inbox",
      },
      {
        text: "Bo invited you to play Lantern Keeper",
        read: true,
        arrives: async (page) => {
          await page.getByRole("dialog", { name: "Bo invited you to play Lantern Keeper" }).waitFor();
          assert.deepEqual(await socialActions(page, "party_invitation"), [
            { kind: "party_invitation", invitationId: "inv-1" },
          ]);
        },
        page: "inbox",
      },
      { text: "Dee Marsh joined your party", read: true, arrives: at("party") },
      { text: "Fay Ito sent you a rival request", read: false, arrives: at("friends") },
      {
        text: "Ada Lovelace accepted your rival request",
        read: true,
        arrives: (page) => page.getByRole("heading", { name: "You vs Ada Lovelace" }).waitFor(),
      },
      { text: "A player started making an idea you liked", read: true, arrives: idea("Idea number 2"), page: "ideas" },
      { text: "Bo made a game from an idea you liked", read: true, arrives: idea("Idea number 3"), page: "ideas" },
    ];
    for (const entry of cases) {
      const { page, problems } = await open({}, "Inbox", { ideas: {} });
      await page.locator(".social-inbox-open", { hasText: entry.text }).click();
      await entry.arrives(page);
      if (entry.page) assert.equal(await page.locator("main").getAttribute("data-page"), entry.page, entry.text);
      const reads = await socialActions(page, "read_notification");
      assert.equal(reads.length, entry.read ? 1 : 0, entry.text);
      assert.deepEqual(problems.errors, [], entry.text);
      await page.close();
    }
  });

  it("compares playtime and rankings with a rival and reads them again on a new inbox revision", async () => {
    const { page, problems } = await open();
    await page.getByRole("button", { name: "Compare with Ada Lovelace" }).click();
    await page.getByRole("heading", { name: "You vs Ada Lovelace" }).waitFor();
    assert.deepEqual(await socialActions(page, "compare_rival"), [{ kind: "compare_rival", playerId: ADA.id }]);
    assert.equal(
      await page.locator(".social-rival-heading .social-person-detail").textContent(),
      "Rivals in Lantern Keeper · @ada",
    );
    const sides = await page.locator(".social-compare-game").evaluateAll((games) =>
      games.map((game) => ({
        title: game.querySelector(".compare-title").textContent,
        sides: [...game.querySelectorAll(".social-compare-side")].map((side) =>
          [...side.querySelectorAll("h4, p")].map((line) => line.textContent),
        ),
      })),
    );
    assert.deepEqual(sides, [
      {
        title: "Lantern Keeper",
        sides: [
          ["You", "1 h 30 m played · Last played today", "#3 of 1,500 · 1,235"],
          ["Ada Lovelace", "Under a minute played", "Not ranked"],
        ],
      },
      {
        title: "Orbit Drift",
        sides: [
          ["You", "Not played yet", "Season one speed run: #12 of 80 · 980", "Weekly: Not ranked"],
          [
            "Ada Lovelace",
            "2 h 1 m played · Last played Sunday",
            "Season one speed run: #1 of 80 · 2,500",
            "Weekly: #7 of 20 · 1,500",
          ],
        ],
      },
    ]);
    const stamps = page.getByRole("region", { name: "Passport stamps" });
    assert.deepEqual(await stamps.locator("p").allTextContents(), ["1 public stamp", "14 public stamps"]);
    await push(page, { inboxRevision: 2 });
    await waitForAction(page, "compare_rival", 2);
    await page.getByRole("button", { name: "All rivals" }).click();
    await page.getByRole("heading", { name: "Friends", level: 1 }).waitFor();
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("says a rivalry answered with another kind of reply could not be confirmed, and reads it again on Try again", async () => {
    const { page, problems } = await open();
    await answer(page, "compare_rival", { kind: "sent", message: message(1, ME) });
    await page.getByRole("button", { name: "Compare with Ada Lovelace" }).click();
    await page.getByRole("alert").getByText("Orlume’s reply couldn’t be confirmed. Try again.").waitFor();
    assert.equal(await page.getByText("Loading your rivalry…").count(), 0);
    await page.getByRole("alert").getByRole("button", { name: "Try again" }).click();
    await waitForAction(page, "compare_rival", 2);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows a toast for a new party invitation only, never for one there before", async () => {
    const { page, problems } = await open({ incomingInvitations: [INVITATION] }, null);
    await page.locator(".store-home").waitFor();
    assert.equal(await page.locator(".social-invite-toast").count(), 0);
    const second = { ...INVITATION, id: "inv-2", player: ADA, partyId: "party-ada", game: undefined };
    await push(page, { incomingInvitations: [INVITATION, second] });
    const toast = page.locator(".social-invite-toast");
    await toast.getByText("Ada Lovelace invited you to their party").waitFor();
    await toast.getByRole("button", { name: "Dismiss invite" }).click();
    await toast.waitFor({ state: "detached" });
    await push(page, { incomingInvitations: [INVITATION, second], inboxUnread: 4 });
    assert.equal(await toast.count(), 0, "a dismissed invitation does not come back");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("fits every social page into the smallest window, however long a player's name", async () => {
    const long = {
      id: "player-long",
      displayName: "Maximilian_Alexander_Fitzgerald_the_Unbroken_Champion",
      handle: "maximilian_alexander_fitzgerald_unbroken",
    };
    const social = {
      friends: [
        {
          player: long,
          presence: {
            state: "playing",
            gameId: "game-lantern",
            gameTitle: "A Very Long Game Title That Goes On And On",
          },
        },
      ],
      incomingRequests: [{ player: long, direction: "incoming" }],
      conversations: [
        { player: long, lastMessage: message(3, long.id, "x".repeat(300)), lastReadSequence: 0, unread: 1 },
      ],
    };
    const { page, problems } = await open(social, null);
    await page.setViewportSize({ width: 760, height: 560 });
    for (const name of ["Friends", "Party", "Messages", "Inbox"]) {
      await goTo(page, name);
      await page.locator(".social-page").first().waitFor();
      if (name === "Messages") {
        await answer(page, "thread", {
          kind: "thread",
          messages: [message(3, long.id, "y".repeat(400))],
          cursor: null,
          complete: true,
        });
        await page.locator(".social-conversation-item").click();
        await page.locator('[data-sequence="3"]').waitFor();
      }
      const wide = await page.evaluate(
        () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
      );
      assert.equal(wide, 0, `${name} scrolls sideways by ${wide}px`);
      assert.deepEqual(await page.evaluate(overflowing), [], name);
    }
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("finds a player by username or code and offers what fits how they stand to the player", async () => {
    const { page, problems } = await open();
    await page.getByRole("button", { name: "Add friend" }).first().click();
    const dialog = page.getByRole("dialog", { name: "Add friend" });
    await dialog.locator(".social-friend-code code").getByText("ABCD-EFGH-JKMN-PQRS").waitFor();
    await dialog.getByRole("button", { name: "Copy friend code" }).click();
    await dialog.getByRole("button", { name: "Copy friend code" }).getByText("Copied").waitFor();
    assert.deepEqual(await page.evaluate(() => window.__fake.clipboard), ["ABCD-EFGH-JKMN-PQRS"]);
    const search = async (text) => {
      await dialog.getByRole("textbox").fill(text);
      await dialog.getByRole("button", { name: "Find" }).click();
    };
    await search("  @Ada_X ");
    await dialog
      .getByText(
        "No player with @ada_x. Search needs their exact @handle — they may not have chosen one yet. Ask for their friend code instead.",
      )
      .waitFor();
    assert.deepEqual(await socialActions(page, "lookup_handle"), [{ kind: "lookup_handle", handle: "@Ada_X" }]);
    await page.evaluate(() => window.__social.fail("lookup_handle", "rate_limited"));
    await search("ada");
    await dialog.getByText("Too many searches — try again in a minute.").waitFor();

    const found = [
      [{ id: ME, displayName: "Demo Player", handle: "demo" }, (row) => row.getByText("That’s you.")],
      [ADA, (row) => row.getByText("You’re friends")],
      [CY, (row) => row.getByRole("button", { name: "Accept friend request" })],
      [{ id: "player-gus", displayName: "Gus Bell", handle: "gus" }, (row) => row.getByText("Request sent")],
      [
        { id: "player-new", displayName: "New Person", handle: "newp" },
        (row) => row.getByRole("button", { name: "Send friend request" }),
      ],
    ];
    for (const [player, offer] of found) {
      await answer(page, "lookup_handle", { kind: "player", player, relationship: null });
      await search(player.handle ?? "x");
      const row = dialog.locator(".social-found-player");
      await row.getByText(player.displayName).waitFor();
      await offer(row).waitFor();
    }
    await dialog.getByRole("button", { name: "Send friend request" }).click();
    await waitForAction(page, "request_friend");
    assert.deepEqual(await socialActions(page, "request_friend"), [{ kind: "request_friend", playerId: "player-new" }]);
    await page.waitForFunction(() =>
      window.__fake.calls.some(
        (call) => call.command === "desktop_analytics" && call.args.event === "friend_request_sent",
      ),
    );
    const sentEvent = await page.evaluate(
      () => window.__fake.calls.find((call) => call.args.event === "friend_request_sent").args.properties,
    );
    assert.deepEqual(sentEvent, { method: "handle" });

    // A code that matches nobody has its own guidance.
    await dialog.getByRole("group", { name: "Find by" }).getByRole("button", { name: "Friend code" }).click();
    await page.evaluate(() => window.__social.fail("resolve_friend_code", "not_found"));
    await search(" WXYZ-0000 ");
    await dialog
      .getByText("No player found. Check the code and try again. Codes stop working when their owner changes them.")
      .waitFor();
    assert.deepEqual(await socialActions(page, "resolve_friend_code"), [
      { kind: "resolve_friend_code", code: "WXYZ-0000" },
    ]);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("reports a player with the reason and trimmed details, and says when a report is already open", async () => {
    const cases = [
      { details: "   ", sent: null, alreadyOpen: false, status: "Thanks. Orlume moderators will review your report." },
      {
        details: "  said <i>mean</i> things ",
        sent: "said <i>mean</i> things",
        alreadyOpen: true,
        status: "You’ve already reported this. Orlume moderators will review it.",
      },
    ];
    for (const entry of cases) {
      const { page, problems } = await open();
      await answer(page, "report", { kind: "reported", alreadyOpen: entry.alreadyOpen });
      await page.getByRole("button", { name: "Player options for Bo" }).click();
      await page.getByRole("dialog", { name: "Bo" }).getByRole("button", { name: "Report player" }).click();
      const dialog = page.getByRole("dialog", { name: "Report Bo" });
      const send = dialog.getByRole("button", { name: "Send report" });
      assert.equal(await send.isDisabled(), true, "nothing to send before a reason is chosen");
      assert.deepEqual(await dialog.locator(".social-report-reason strong").allTextContents(), [
        "Harassment or bullying",
        "Inappropriate content",
        "Cheating, spam, or scam",
        "Impersonation",
        "Personal information",
        "Something else",
      ]);
      await dialog.getByRole("radio", { name: /^Impersonation/ }).check();
      await dialog.getByRole("textbox", { name: "Details (optional)" }).fill(entry.details);
      await send.click();
      await dialog.getByText(entry.status).waitFor();
      assert.deepEqual(await socialActions(page, "report"), [
        { kind: "report", target: { kind: "user", id: BO.id }, reason: "impersonation", details: entry.sent },
      ]);
      assert.deepEqual(problems.errors, []);
      await page.close();
    }
  });

  it("keeps the party chat to unexpired messages, names former members and sends with the party's id", async () => {
    const chat = (sequence, playerId, text, expiresAt = "2099-01-01T00:00:00Z") => ({
      id: `pc-${sequence}`,
      conversationId: "chat-1",
      sequence,
      playerId,
      text,
      createdAt: "2026-10-20T11:50:00Z",
      expiresAt,
    });
    const { page, problems } = await open({ party: SHARED_PARTY, partyChatRevision: 1 }, null);
    await page.evaluate(
      (messages) => (window.__social.partyChat = messages),
      [
        chat(3, "player-gone", "brb"),
        chat(1, BO.id, "gone already", "2026-10-20T11:59:00Z"),
        chat(2, BO.id, "hi <b>all</b>"),
      ],
    );
    await goTo(page, "Party");
    const list = page.getByRole("list", { name: "Party messages" });
    await list.getByText("brb").waitFor();
    assert.deepEqual(await list.locator(".social-bubble-text").allTextContents(), ["hi <b>all</b>", "brb"]);
    assert.deepEqual(await list.locator(".social-bubble > .social-bubble-meta:first-child").allTextContents(), [
      "Bo · 10m",
      "Former member · 10m",
    ]);
    assert.equal(await list.getByRole("button", { name: "Block Bo" }).count(), 1);
    assert.equal(await list.getByRole("button", { name: "Report message from Former member" }).count(), 1);
    assert.equal(
      await list
        .locator(".social-bubble")
        .nth(1)
        .getByRole("button", { name: /^Block/ })
        .count(),
      0,
      "a former member offers no block",
    );
    const first = await socialActions(page, "party_chat");
    assert.deepEqual(first[0], { kind: "party_chat", partyId: "party-1", after: null });

    await answer(page, "send_party_message", { kind: "party_message", message: chat(4, ME, "on my way") });
    const box = page.getByRole("textbox", { name: "Message your party" });
    await box.fill("  on my way  ");
    await box.press("Enter");
    await list.getByText("on my way").waitFor();
    assert.deepEqual(await socialActions(page, "send_party_message"), [
      { kind: "send_party_message", partyId: "party-1", text: "on my way" },
    ]);
    assert.equal(await box.inputValue(), "");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows a game's consent prompts over the page and answers each decision", async () => {
    const consent = {
      requestId: "c-1",
      gameId: "game-lantern",
      gameName: "Lantern Keeper",
      permissions: [],
      problem: null,
      microphone: true,
    };
    const prompts = [
      {
        consent,
        title: "Lantern Keeper uses your microphone only while you play.",
        button: "Use mic",
        decision: "allow",
      },
      {
        consent: {
          ...consent,
          requestId: "c-2",
          microphone: false,
          problem: "conflict",
          permissions: [{ id: "friends", title: "Your friends list", description: "Who you play with." }],
        },
        title: "Allow Lantern Keeper to:",
        alert: "This changed while you were deciding. Choose again.",
        button: "Don’t allow",
        decision: "decline",
      },
      {
        consent: { ...consent, requestId: "c-3", problem: "unavailable" },
        title: "Lantern Keeper uses your microphone only while you play.",
        alert: "Couldn’t save your choice. Try again.",
        escape: true,
        decision: "dismiss",
      },
    ];
    const { page, problems } = await open({}, null);
    await page.locator(".store-home").waitFor();
    for (const [index, prompt] of prompts.entries()) {
      await push(page, { consent: prompt.consent });
      const dialog = page.getByRole("dialog", { name: prompt.title });
      await dialog.waitFor();
      if (prompt.alert) assert.equal(await dialog.getByRole("alert").textContent(), prompt.alert);
      if (prompt.escape) await page.keyboard.press("Escape");
      else await dialog.getByRole("button", { name: prompt.button }).click();
      await waitForAction(page, "decide_consent", index + 1);
      assert.deepEqual((await socialActions(page, "decide_consent")).at(-1), {
        kind: "decide_consent",
        requestId: prompt.consent.requestId,
        decision: prompt.decision,
      });
      assert.equal(await dialog.count(), 1, "the prompt stays until a state no longer carries it");
    }
    await push(page, { consent: null });
    await page.locator("dialog.consent-prompt").waitFor({ state: "detached" });
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("opens a player's profile for the daemon's prompt and answers that it was shown", async () => {
    const { page, problems } = await open({}, null);
    await page.locator(".store-home").waitFor();
    // A state of another player is not this player's: its prompt opens nothing, even once usable again.
    await push(page, {
      playerId: "player-other",
      presentation: { requestId: "p-0", gameId: "game-lantern", sheet: "chat" },
    });
    await push(page, { playerId: ME, presentation: null });
    await push(page, { presentation: { requestId: "p-1", gameId: "game-lantern", sheet: "profile", player: BO } });
    await page.getByRole("dialog", { name: "Bo" }).waitFor();
    assert.equal(await page.locator("main").getAttribute("data-page"), "friends");
    await waitForAction(page, "party_presented");
    assert.deepEqual(await socialActions(page, "party_presented"), [
      { kind: "party_presented", requestId: "p-1", presented: true },
    ]);
    assert.equal(await page.getByRole("dialog", { name: "Conversation unavailable" }).count(), 0);
    await page.getByRole("dialog", { name: "Bo" }).getByRole("button", { name: "Close" }).click();
    await push(page, { presentation: { requestId: "p-2", gameId: "game-lantern", sheet: "chat" } });
    const unavailable = page.getByRole("dialog", { name: "Conversation unavailable" });
    await unavailable.getByText("You can message your friends. This conversation isn’t available.").waitFor();
    await waitForAction(page, "party_presented", 2);
    await unavailable.getByRole("button", { name: "OK" }).click();
    await push(page, { inboxUnread: 5 });
    assert.equal((await socialActions(page, "party_presented")).length, 2, "a prompt is answered once");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("invites at most seven friends without a party and keeps the ones that failed selected", async () => {
    const friends = Array.from({ length: 9 }, (_, index) => ({
      player: { id: `player-${index}`, displayName: `Friend ${index}`, handle: null },
      presence: { state: index === 8 ? "playing" : "offline" },
    }));
    const { page, problems } = await open({ friends }, "Party");
    await page.getByRole("button", { name: "Invite friends" }).click();
    const dialog = page.getByRole("dialog", { name: "Invite friends" });
    const boxes = dialog.getByRole("checkbox");
    assert.equal(
      await dialog.locator(".social-person-name").first().textContent(),
      "Friend 8",
      "playing friends come first",
    );
    for (let index = 0; index < 7; index += 1) await boxes.nth(index).check();
    assert.deepEqual(await boxes.evaluateAll((all) => all.map((box) => box.disabled)), [
      false,
      false,
      false,
      false,
      false,
      false,
      false,
      true,
      true,
    ]);
    assert.equal(await dialog.getByRole("button", { name: "Invite 7 friends" }).count(), 1);
    await answer(page, "invite_to_party", {
      kind: "invited",
      failures: [{ playerId: "player-1", problem: "party_full" }],
    });
    await dialog.getByRole("button", { name: "Invite 7 friends" }).click();
    await dialog.getByText("Friend 1: This party is full.").waitFor();
    assert.deepEqual(await socialActions(page, "invite_to_party"), [
      {
        kind: "invite_to_party",
        playerIds: ["player-8", "player-0", "player-1", "player-2", "player-3", "player-4", "player-5"],
      },
    ]);
    await page.getByText("Invited Friend 8, Friend 0, Friend 2, Friend 3, Friend 4 and Friend 5").waitFor();
    assert.deepEqual(await boxes.evaluateAll((all) => all.filter((box) => box.checked).length), 1);
    assert.equal(await dialog.getByRole("button", { name: "Invite 1 friend" }).count(), 1);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("confirms each leader action and sends it with the party's id and version", async () => {
    const party = { ...SHARED_PARTY, members: [...SHARED_PARTY.members, member(ADA, 3)] };
    const cases = [
      {
        open: "Leave party",
        title: "Leave the party?",
        text: "Leadership passes to the member who joined next.",
        confirm: "Leave party",
        action: { kind: "leave_party", partyId: "party-1", version: 3 },
      },
      {
        open: "Disband party",
        title: "Disband the party?",
        text: "Everyone leaves the party and its chat closes.",
        confirm: "Disband party",
        action: { kind: "disband_party", partyId: "party-1", version: 3 },
      },
      {
        row: "Bo",
        open: "Remove",
        title: "Remove Bo from the party?",
        text: "They can rejoin if you invite them again.",
        confirm: "Remove from party",
        action: { kind: "kick_party_member", partyId: "party-1", version: 3, memberId: BO.id },
      },
      {
        row: "Ada Lovelace",
        open: "Make leader",
        title: "Make Ada Lovelace the leader?",
        text: "They’ll pick games and manage the party. You stay in the party.",
        confirm: "Make leader",
        action: { kind: "transfer_party_leader", partyId: "party-1", version: 3, memberId: ADA.id },
      },
    ];
    const { page, problems } = await open({ party }, "Party");
    for (const entry of cases) {
      const scope = entry.row
        ? page.locator(".social-person-row", { hasText: entry.row })
        : page.locator(".social-row-actions");
      await scope.getByRole("button", { name: entry.open, exact: true }).click();
      const dialog = page.getByRole("dialog", { name: entry.title });
      await dialog.getByText(entry.text).waitFor();
      await dialog.getByRole("button", { name: entry.confirm }).click();
      await dialog.waitFor({ state: "detached" });
      await waitForAction(page, entry.action.kind);
      assert.deepEqual(await socialActions(page, entry.action.kind), [entry.action]);
    }
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("sends a message of up to 4,000 code points and keeps a longer one in the box", async () => {
    const { page, problems } = await open({}, "Messages");
    await page.getByRole("button", { name: "Conversation with Bo" }).click();
    const box = page.getByRole("textbox", { name: "Message Bo" });
    const send = page.getByRole("button", { name: "Send" });
    await box.fill("😀".repeat(4001));
    await page.getByText("1 characters over the limit").waitFor();
    assert.equal(await send.isDisabled(), true);
    await box.press("Enter");
    assert.deepEqual(await socialActions(page, "send_message"), []);
    assert.equal([...(await box.inputValue())].length, 4001);

    const text = "😀".repeat(4000);
    await answer(page, "send_message", { kind: "sent", message: message(6, ME, text) });
    await box.fill(text);
    await page.getByText("0 characters left").waitFor();
    await send.click();
    await page.locator('[data-sequence="6"]').waitFor();
    assert.deepEqual(await socialActions(page, "send_message"), [{ kind: "send_message", playerId: BO.id, text }]);
    assert.equal(await box.inputValue(), "");

    // A refused text comes back into the empty box with the reason.
    await page.evaluate(() => window.__social.fail("send_message", "text_not_allowed"));
    await box.fill("  not this  ");
    await box.press("Enter");
    await page.getByText("That message can’t be sent. It’s back in the message box so you can change it.").waitFor();
    assert.equal(await box.inputValue(), "not this");
    assert.deepEqual(problems.errors, []);
    await page.close();
  });

  it("shows a conversation with someone who is not a friend as unavailable, and loads it once they are", async () => {
    const { page, problems } = await open({ conversations: [] }, null);
    await page.locator(".store-home").waitFor();
    await page.evaluate(() => window.__social.fail("thread", "not_found"));
    await page.evaluate(() => {
      window.__fake.pendingLink = { kind: "conversation", playerId: "player-cy" };
      window.__fake.emit("desktop-link");
    });
    const thread = page.getByRole("region", { name: "Conversation with Cy Okafor" });
    await thread.getByRole("heading", { name: "You can’t message Cy Okafor" }).waitFor();
    await answer(page, "thread", {
      kind: "thread",
      messages: [message(1, CY.id, "hello friend")],
      cursor: null,
      complete: true,
    });
    const now = await state(page);
    await push(page, {
      friends: [...now.friends, { player: CY, presence: { state: "online" } }],
      incomingRequests: [],
    });
    await thread.getByText("hello friend").waitFor();
    assert.equal((await socialActions(page, "thread")).length, 2);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });
});
