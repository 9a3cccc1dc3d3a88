// Writes ../catalog.json, the demo catalogue: the same 64 games on every run, made from the word
// lists below by a fixed pseudo-random sequence. Run with `node catalog.mjs` after changing it.

import { writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const COUNT = 64;
const ADJECTIVES = ["Lantern", "Hollow", "Copper", "Silent", "Crimson", "Paper", "Drifting", "Clockwork",
  "Frozen", "Sunken", "Velvet", "Wild", "Glass", "Iron", "Moss", "Starlit"];
const NOUNS = ["Keeper", "Harbor", "Garden", "Circuit", "Orchard", "Expedition", "Lighthouse", "Caravan",
  "Archive", "Foundry", "Meadow", "Signal", "Kingdom", "Tide", "Workshop", "Frontier"];
const SUBTITLES = ["A cosy puzzle about light and patience", "Build, trade and survive the winter",
  "Race through a city that rearranges itself", "Tend a garden that remembers you",
  "Co-op heists for two to four friends", "A short story told in letters",
  "Roguelike card battles under the sea", "Explore a quiet island at your own pace"];
const TAGS = ["puzzle", "strategy", "co-op", "story-rich", "roguelike", "city-builder", "racing",
  "cozy", "exploration", "card-game", "pixel-art", "survival"];
const PLATFORMS = [["windows", "macos", "linux"], ["windows"], ["windows", "linux"], ["web"], ["windows", "macos"]];
const LANGUAGES = [["en"], ["en", "de", "fr"], ["en", "ja"], ["en", "es", "pt-BR", "de"]];
const AGES = [null, 0, 7, 12, 16, 18];
const PRICES = [499, 999, 1499, 1999, 2499];

// A linear congruential sequence: the same numbers on every machine.
let seed = 20261216;
function next(limit) {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed % limit;
}
const pick = (list) => list[next(list.length)];

function art(key, kind) {
  return { path: `art/${key}/${kind}`, focusX: 20 + next(60), focusY: 20 + next(60) };
}

function price(index) {
  const amount = PRICES[next(PRICES.length)];
  const deal = index % 5 === 0;
  return {
    currency: "USD",
    baseMinor: amount,
    finalMinor: deal ? Math.round(amount * 0.6) : amount,
    discountPercent: deal ? 40 : 0,
    dealEndsAt: deal ? "2027-01-15T12:00:00Z" : null,
    purchasable: true,
  };
}

function game(index) {
  const title = `${ADJECTIVES[index % ADJECTIVES.length]} ${NOUNS[(index * 7 + 3) % NOUNS.length]}`;
  const slug = `${title.toLowerCase().replace(/ /g, "-")}-${index}`;
  const key = `game_${String(index + 1).padStart(3, "0")}`;
  const paid = index % 3 !== 0;
  const upcoming = index % 17 === 16;
  const screenshots = [1, 2, 3].map((n) => `art/${key}/shot-${n}`);
  const tags = [...new Set([pick(TAGS), pick(TAGS), pick(TAGS)])];
  return {
    id: key,
    title,
    subtitle: pick(SUBTITLES),
    description: `${title} is a ${tags.join(", ")} game. ${pick(SUBTITLES)}. Made for the Orlume demo catalogue.`,
    tags,
    platforms: pick(PLATFORMS),
    accessModel: paid ? "paid" : "free",
    artwork: `art/${key}/key-art`,
    price: paid ? price(index) : null,
    slug,
    publishedAt: upcoming ? null : `2026-${String(1 + (index % 11)).padStart(2, "0")}-${String(1 + next(27)).padStart(2, "0")}T12:00:00Z`,
    languages: pick(LANGUAGES),
    minimumAge: pick(AGES),
    screenshots,
    fullScreenshots: screenshots.map((path) => `${path}-full`),
    art: {
      keyArt: art(key, "key-art"),
      capsuleTall: art(key, "capsule-tall"),
      capsuleWide: index % 4 === 0 ? null : art(key, "capsule-wide"),
      icon: art(key, "icon"),
    },
    upcoming,
    spinnable: index % 6 === 1,
    inDevelopment: index % 13 === 5,
    homeEligible: index % 19 !== 7,
    earlyAccess: index % 9 === 4,
    releaseDate: upcoming ? `2027-Q${1 + (index % 4)}` : null,
  };
}

const games = Array.from({ length: COUNT }, (_, index) => game(index));
const feed = {
  push_interval_ms: 60000,
  states: [{ state: "catalog", version: 16, page: { items: games, nextCursor: null } }],
};
const here = dirname(fileURLToPath(import.meta.url));
writeFileSync(join(here, "..", "catalog.json"), JSON.stringify(feed, null, 1) + "\n");
