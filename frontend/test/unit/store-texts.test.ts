import { describe, expect, it } from "vitest";
import type { Game } from "../../src/native/store-records";
import {
  artPaths,
  hasArt,
  isFree,
  playableHere,
  publishedTime,
  slotArt,
  tagLabel,
  tagSlug,
} from "../../src/kit/game-rules";
import { availabilityText, priceBlockText, releaseDateText, type DeviceAbilities } from "../../src/kit/game-texts";
import { CATALOG } from "../fakes/fake-store";
import { declaredRecordProblems } from "./declared-records";
import frontPage from "../fixtures/store/front-page.json";
import { game, NO_ART, usd } from "./store-support";

describe("the fixture catalogue", () => {
  it("holds the game, catalogue page and front page records as declared", () => {
    expect(declaredRecordProblems({ items: CATALOG, nextCursor: null }, "CatalogPage")).toEqual([]);
    expect(declaredRecordProblems(frontPage, "FrontPage")).toEqual([]);
  });
});

describe("release date texts", () => {
  const cases: [value: string | null, short: boolean, text: string][] = [
    ["2026-Q3", false, "Q3 2026"],
    ["2027", false, "2027"],
    ["2026-07", false, "Jul 2026"],
    ["2026-08-15", false, "Aug 15, 2026"],
    ["2026-08-15", true, "Aug 15"],
    ["2026-01-01", false, "Jan 1, 2026"],
    ["2026-13", false, ""],
    ["soon", false, ""],
    ["", false, ""],
    [null, false, ""],
  ];
  it.each(cases)("%s (short %s) reads %j", (value, short, text) => {
    expect(releaseDateText(value, { short, locale: "en-US" })).toBe(text);
  });
});

describe("price blocks", () => {
  const cases: { why: string; game: Game; text: ReturnType<typeof priceBlockText> }[] = [
    {
      why: "a full price",
      game: game({ id: "a", price: usd(1999, 1999) }),
      text: { discount: null, amount: "$19.99" },
    },
    {
      why: "a discount",
      game: game({ id: "a", price: usd(1999, 1499, 25) }),
      text: { discount: "-25%", amount: "$14.99" },
    },
    {
      why: "a percent without a lower price",
      game: game({ id: "a", price: usd(1999, 1999, 25) }),
      text: { discount: null, amount: "$19.99" },
    },
    {
      why: "a zero price",
      game: game({ id: "a", price: usd(0, 0) }),
      text: { discount: null, amount: "Free to play" },
    },
    {
      why: "a free game without a price",
      game: game({ id: "a", accessModel: "free" }),
      text: { discount: null, amount: "Free to play" },
    },
    { why: "a paid game without a price", game: game({ id: "a" }), text: null },
    {
      why: "a currency without fraction digits",
      game: game({ id: "a", price: { ...usd(1500, 1500), currency: "JPY" } }),
      text: { discount: null, amount: "¥1,500" },
    },
  ];
  it.each(cases)("$why", ({ game: item, text }) => {
    expect(priceBlockText(item, "en-US")).toEqual(text);
  });
});

describe("availability texts", () => {
  const mac: DeviceAbilities = { platform: "macos", intelMac: false, webGames: true };
  const intel: DeviceAbilities = { platform: null, intelMac: true, webGames: true };
  const unknown: DeviceAbilities = { platform: null, intelMac: false, webGames: true };
  const windowsOnly = game({ id: "w", platforms: ["windows"] });
  const cases: [why: string, item: Game, device: DeviceAbilities, text: string][] = [
    ["listed on this platform", game({ id: "m", platforms: ["macos"] }), mac, ""],
    ["not listed here", windowsOnly, mac, "Not available on this device."],
    ["playable on the web", game({ id: "b", platforms: ["windows", "web"] }), mac, ""],
    [
      "a Mac game on an Intel Mac",
      game({ id: "m", platforms: ["macos"] }),
      intel,
      "Games aren’t available on Intel Macs yet.",
    ],
    ["a Windows game on an Intel Mac", windowsOnly, intel, "Not available on this device."],
    ["upcoming", game({ id: "u", platforms: ["windows"], upcoming: true }), mac, ""],
    ["no platforms", game({ id: "n" }), mac, ""],
    ["nothing known of this computer", windowsOnly, unknown, ""],
  ];
  it.each(cases)("%s", (_why, item, device, text) => {
    expect(availabilityText(item, device)).toBe(text);
  });
});

describe("game predicates, slugs and art slots", () => {
  it("derives the predicates from the record", () => {
    expect(hasArt(game({ id: "a", artwork: "x" }))).toBe(true);
    expect(hasArt(game({ id: "a", art: { ...NO_ART, keyArt: { path: "k", focusX: 0, focusY: 0 } } }))).toBe(true);
    expect(hasArt(game({ id: "a", art: { ...NO_ART, capsuleTall: { path: "t", focusX: 0, focusY: 0 } } }))).toBe(false);
    expect(publishedTime(game({ id: "a", publishedAt: "not a date" }))).toBe(0);
    expect(isFree(game({ id: "a", accessModel: "free", price: usd(499, 499) }))).toBe(false);
    expect(playableHere(game({ id: "a", platforms: ["macos"], upcoming: true }), "macos")).toBe(false);
    expect(playableHere(game({ id: "a", platforms: ["macos"] }), null)).toBe(false);
  });
  it.each([
    ["City & settlement", "city-settlement"],
    ["Sci-fi & cyberpunk", "sci-fi-cyberpunk"],
    ["  Free to Play!  ", "free-to-play"],
    ["role-playing", "role-playing"],
  ])("slugs %j as %j", (tag, slug) => {
    expect(tagSlug(tag)).toBe(slug);
  });
  it("labels a tag with spaces and a capital", () => {
    expect(tagLabel("story-rich")).toBe("Story rich");
  });
  it("chooses each slot's image, the wide one falling back to the key art", () => {
    const key = { path: "key", focusX: 10, focusY: 20 };
    const withKey = game({
      id: "a",
      art: { ...NO_ART, keyArt: key, capsuleTall: { path: "tall", focusX: 0, focusY: 0 } },
      artwork: "cover",
    });
    expect(slotArt(withKey, "wide")).toEqual(key);
    expect(slotArt(withKey, "tall")?.path).toBe("tall");
    expect(artPaths(withKey)).toEqual(["key", "tall", "key", "cover"]);
  });
});
