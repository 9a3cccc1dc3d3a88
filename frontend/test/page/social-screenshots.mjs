// Takes screenshots of the social pages for a person to look at: friends, the rival comparison, party,
// messages with a conversation open and the inbox, at the window's default and minimum sizes, in both
// themes. Not a test: run it by hand,
//   node test/page/social-screenshots.mjs [OUT_DIR]
// after `npm run build`.

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { launchBrowser, openPage, serveDist, statusFixture } from "./harness.mjs";

const OUT = resolve(process.argv[2] ?? ".test-output/social-shots");
const CONNECTED = ["web_games", "connecting", "connected", "game_checkout"].map(statusFixture);
const SIZES = [
  { name: "1180x800", width: 1180, height: 800 },
  { name: "760x560", width: 760, height: 560 },
];
const ME = "player-demo";
const member = (id, displayName, handle, joinedOrder, inActivityGame = false) => ({ player: { id, displayName, handle }, joinedOrder, inActivityGame });
const PARTY = {
  party: {
    id: "party-1",
    leaderId: ME,
    memberLimit: 8,
    version: 3,
    locked: false,
    members: [member(ME, "Demo Player", "demo", 1), member("player-ada", "Ada Lovelace", "ada", 2, true), member("player-bo", "Bo", "bo_plays", 3)],
    activity: { gameId: "game-lantern", gameTitle: "Lantern Keeper", setBy: ME },
  },
  partyChatRevision: 1,
};
const PAGES = [
  { name: "friends", page: "Friends", ready: ".friends-page" },
  { name: "rival", page: "Friends", ready: ".friends-page", then: (page) => page.getByRole("button", { name: "Compare with Ada Lovelace" }).click(), after: ".compare-games" },
  { name: "party", page: "Party", ready: ".party-page", social: PARTY },
  { name: "party-empty", page: "Party", ready: ".party-page" },
  { name: "messages", page: "Messages", ready: ".messages-page", then: (page) => page.getByRole("button", { name: /^Conversation with Ada/ }).click(), after: ".bubble" },
  { name: "inbox", page: "Inbox", ready: ".inbox-notice" },
];

export async function openSocialPage(page, name) {
  await page.getByRole("button", { name: /^Account menu for / }).click();
  await page.getByRole("menuitem", { name: new RegExp(`^${name}`) }).click();
}

mkdirSync(OUT, { recursive: true });
const server = await serveDist();
const browser = await launchBrowser();
try {
  for (const theme of ["light", "dark"]) {
    for (const size of SIZES) {
      for (const target of PAGES) {
        const { page } = await openPage(browser.context, `${server.origin}/`, {
          connect: CONNECTED,
          withCommandsNotYetBuilt: true,
          store: { frontPage: "served", discoveryQueue: null },
          social: target.social ?? {},
        });
        await page.clock.setFixedTime(new Date("2026-10-20T12:00:00Z"));
        await page.setViewportSize({ width: size.width, height: size.height });
        await page.emulateMedia({ colorScheme: theme, reducedMotion: "reduce" });
        await page.reload();
        await openSocialPage(page, target.page);
        await page.locator(target.ready).first().waitFor();
        if (target.then) {
          await target.then(page);
          await page.locator(target.after).first().waitFor();
        }
        await page.screenshot({ path: join(OUT, `${target.name}-${size.name}-${theme}.png`) });
        const height = await page.evaluate(() => document.documentElement.scrollHeight);
        for (let top = size.height, part = 2; top < height; top += size.height, part += 1) {
          const clip = { x: 0, y: top, width: size.width, height: Math.min(size.height, height - top) };
          await page.screenshot({ path: join(OUT, `${target.name}-${size.name}-${theme}-part${part}.png`), fullPage: true, clip });
        }
        await page.close();
      }
    }
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`screenshots in ${OUT}`);
