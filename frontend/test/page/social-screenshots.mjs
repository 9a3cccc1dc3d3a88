// Takes screenshots of the social pages for a person to look at: friends, the add-friend dialog, the
// player panel, the report dialog, the unavailable state, the rival comparison, party (with and
// without one, and the invite dialog), messages with a conversation open, the inbox and a party
// invitation's toast, at the window's default and minimum sizes, in both themes. Not a test: run it
// by hand,
//   node test/page/social-screenshots.mjs [OUT_DIR]
// after `npm run build`.

import { resolve } from "node:path";
import { statusFixture } from "./harness.mjs";
import { shootPages } from "./shots.mjs";

const CONNECTED = ["web_games", "connecting", "connected", "game_checkout"].map(statusFixture);
const ME = "player-demo";
const member = (id, displayName, handle, joinedOrder, inActivityGame = false) => ({
  player: { id, displayName, handle },
  joinedOrder,
  inActivityGame,
});
const PARTY = {
  party: {
    id: "party-1",
    leaderId: ME,
    memberLimit: 8,
    version: 3,
    locked: false,
    members: [
      member(ME, "Demo Player", "demo", 1),
      member("player-ada", "Ada Lovelace", "ada", 2, true),
      member("player-bo", "Bo", "bo_plays", 3),
    ],
    activity: { gameId: "game-lantern", gameTitle: "Lantern Keeper", setBy: ME },
  },
  outgoingInvitations: [
    {
      id: "inv-out",
      version: 1,
      direction: "outgoing",
      player: { id: "player-dee", displayName: "Dee Marsh", handle: "dee" },
      partyId: "party-1",
      leaderId: ME,
      memberCount: 3,
      memberLimit: 8,
    },
  ],
  partyChatRevision: 1,
};

async function goTo(page, name) {
  await page.getByRole("button", { name: /^Account menu for / }).click();
  await page.getByRole("menuitem", { name: new RegExp(`^${name}`) }).click();
}

const target = (name, page, ready, then, social = {}) => ({
  name,
  scenario: { connect: CONNECTED, withCommandsNotYetBuilt: true, store: {}, social },
  open: async (tab) => {
    await goTo(tab, page);
    await tab.locator(`main[data-page="${page.toLowerCase()}"] .social-page`).first().waitFor();
    await then?.(tab);
  },
  ready,
});

await shootPages(resolve(process.argv[2] ?? ".test-output/social-shots"), [
  target("friends", "Friends", ".friends-page"),
  target("add-friend", "Friends", ".social-friend-code code", (page) =>
    page.getByRole("button", { name: "Add friend" }).first().click(),
  ),
  target("player-panel", "Friends", ".player-panel", (page) =>
    page.getByRole("button", { name: "Player options for Ada Lovelace" }).first().click(),
  ),
  target("report", "Friends", ".report-dialog", async (page) => {
    await page.getByRole("button", { name: "Player options for Bo" }).click();
    await page.getByRole("button", { name: "Report player" }).click();
  }),
  target("unavailable", "Friends", ".social-unavailable", null, { availability: "failed", problem: "rate_limited" }),
  target("rival", "Friends", ".social-compare-games", (page) =>
    page.getByRole("button", { name: "Compare with Ada Lovelace" }).click(),
  ),
  target("party", "Party", ".party-chat", null, PARTY),
  target("party-empty", "Party", ".party-page"),
  target("invite", "Party", ".invite-dialog", (page) => page.getByRole("button", { name: "Invite friends" }).click()),
  target("messages", "Messages", ".social-bubble", (page) =>
    page.getByRole("button", { name: /^Conversation with Ada/ }).click(),
  ),
  target("inbox", "Inbox", ".social-inbox-notice"),
  target("toast", "Friends", ".social-invite-toast", (page) =>
    page.evaluate(() =>
      window.__social.push({
        incomingInvitations: [
          {
            id: "inv-new",
            version: 1,
            direction: "incoming",
            player: { id: "player-bo", displayName: "Bo", handle: "bo_plays" },
            partyId: "party-bo",
            leaderId: "player-bo",
            memberCount: 2,
            memberLimit: 8,
            game: { id: "game-lantern", title: "Lantern Keeper" },
          },
        ],
      }),
    ),
  ),
]);
