import { describe, expect, it } from "vitest";
import type { Game } from "../../src/native/store-records";
import { developmentList, releaseTime } from "../../src/views/store/upcoming/development-list";
import {
  bandText,
  cardText,
  countdownText,
  dateRangeText,
  durationText,
  JAMS,
  jamState,
  openJam,
  orderedJams,
  pacificText,
  statusLine,
  type Jam,
} from "../../src/views/store/upcoming/jams";
import { game } from "./store-support";

const at = (iso: string) => Date.parse(iso);
const jam = (slug: string) => JAMS.find((candidate) => candidate.slug === slug) as Jam;
const light = jam("light");
const UTC = { locale: "en-US", timeZone: "UTC" };

describe("the jam table followed on a clock", () => {
  const cases: [now: string, states: string[], open: string | null][] = [
    ["2026-10-01T00:00:00Z", ["upcoming", "upcoming", "upcoming", "upcoming"], null],
    ["2026-10-12T17:00:00Z", ["upcoming", "upcoming", "open", "judging"], "light"],
    ["2026-10-18T18:59:59Z", ["upcoming", "upcoming", "open", "judging"], "light"],
    ["2026-10-18T19:00:00Z", ["upcoming", "upcoming", "judging", "judging"], null],
    ["2026-10-30T12:00:00Z", ["open", "judging", "judging", "judging"], "party-tricks"],
    ["2026-12-16T12:00:00Z", ["judging", "judging", "judging", "judging"], null],
  ];
  it.each(cases)("at %s", (now, states, open) => {
    expect(JAMS.map((candidate) => jamState(candidate, at(now)))).toEqual(states);
    expect(openJam(JAMS, at(now))?.slug ?? null).toBe(open);
  });

  it("lists open jams, then upcoming, then judging, each in table order", () => {
    expect(orderedJams(JAMS, at("2026-10-13T00:00:00Z")).map((candidate) => candidate.slug)).toEqual([
      "light",
      "party-tricks",
      "out-of-control",
      "new-beginnings",
    ]);
  });

  it("gives only the first jam its own basics, with the template rule second", () => {
    expect(JAMS.map((candidate) => candidate.basics?.length ?? 0)).toEqual([5, 0, 0, 0]);
    expect(JAMS[0]?.basics?.[1]).toMatch(/^Start from our party game template/);
    expect(JAMS[0]?.title).toBe("Orlume Games Jam: Party Tricks");
  });
});

describe("jam texts", () => {
  const close = at(light.closesAt);
  const hours = (count: number) => close - count * 3_600_000;
  it.each([
    [hours(35), "Ends in 35 hours"],
    [hours(36), "Ends in 2 days"],
    [hours(1.4), "Ends in 1 hour"],
    [hours(50 / 60), "Ends in under an hour"],
    [hours(2.5), "Ends in 3 hours"],
    [hours(60), "Ends in 3 days"],
  ])("counts down from %i", (now, text) => {
    expect(countdownText(light, now)).toBe(text);
  });

  it("counts down to a start, and not at all when judging", () => {
    expect(countdownText(light, at(light.startsAt) - 3 * 86_400_000)).toBe("Starts in 3 days");
    expect(countdownText(light, close)).toBeNull();
    expect(durationText(-5)).toBe("under an hour");
  });

  it("reads the date range, with the year only when the close is in another year", () => {
    expect(dateRangeText(light, at("2026-10-13T00:00:00Z"), UTC)).toBe("Oct 12 – 18");
    expect(dateRangeText(light, at("2027-01-02T00:00:00Z"), UTC)).toBe("Oct 12 – 18, 2026");
    expect(cardText(light, at("2026-10-17T19:00:00Z"), UTC)).toBe("Oct 12 – 18 · Ends in 24 hours");
  });

  it("reads Pacific times with minutes only when they are not zero, then the local time", () => {
    expect(pacificText("2026-10-18T17:00:00Z", UTC)).toBe("Sunday 10 am PT (Sunday 5:00 PM your time)");
    expect(pacificText("2026-10-18T17:30:00Z", UTC)).toBe("Sunday 10:30 am PT (Sunday 5:30 PM your time)");
    expect(statusLine(light, at("2026-10-20T00:00:00Z"), UTC)).toBe(
      "Ended Sunday 12 pm PT (Sunday 7:00 PM your time). Judging now.",
    );
    expect(statusLine(light, at("2026-10-13T00:00:00Z"), UTC)).toMatch(/^Entries close Sunday 12 pm PT/);
    expect(statusLine(light, at("2026-10-01T00:00:00Z"), UTC)).toMatch(/^Starts Monday 10 am PT/);
    expect(bandText(light, UTC)).toBe(
      "Theme: Light. Play the entries, or build a game and enter it before Sunday 12 pm PT (Sunday 7:00 PM your time).",
    );
  });
});

describe("the upcoming page's game list", () => {
  const ids = (list: readonly Game[]) => list.map((item) => item.id);
  it("reads a quarter as its first month", () => {
    expect(releaseTime("2026-Q3")).toBe(Date.parse("2026-07"));
    expect(releaseTime("someday")).toBeNull();
  });

  it("lists games in development newest first, then coming-soon games by release date with undated ones last", () => {
    const developing = [
      game({ id: "d-old", inDevelopment: true, publishedAt: "2026-01-01" }),
      game({ id: "d-new", inDevelopment: true, publishedAt: "2026-06-01" }),
      game({ id: "released" }),
    ];
    const catalogue = [
      game({ id: "aug", upcoming: true, releaseDate: "2026-08-15" }),
      game({ id: "undated", upcoming: true, releaseDate: "someday" }),
      game({ id: "q3", upcoming: true, releaseDate: "2026-Q3" }),
      game({ id: "d-old", upcoming: true, releaseDate: "2026-01-01" }),
      game({ id: "out", releaseDate: "2026-01-01" }),
    ];
    const list = developmentList({ games: developing, failed: false }, { games: catalogue, failed: false });
    expect(ids(list.games)).toEqual(["d-new", "d-old", "q3", "aug", "undated"]);
    expect(list.failed).toBe(false);
    expect(developmentList({ games: [], failed: true }, { games: catalogue, failed: false })).toMatchObject({
      failed: true,
    });
  });
});
