import { describe, expect, it } from "vitest";
import {
  bytesText,
  lastPlayedText,
  percentOf,
  playStatsText,
  playTimeText,
  recentlyUpdated,
  speedLine,
  timeLeftText,
  timeOfDayText,
  updatingLabel,
} from "../../src/kit/format";

describe("sizes in bytes", () => {
  it.each<[string, number, string]>([
    ["nothing", 0, "0 B"],
    ["a negative figure", -5, "0 B"],
    ["not a number", Number.NaN, "0 B"],
    ["bytes", 1023, "1,023 B"],
    ["kilobytes have no decimals", 1536, "2 KB"],
    ["a whole kilobyte", 1024, "1 KB"],
    ["megabytes keep one decimal", 1_572_864, "1.5 MB"],
    ["a whole megabyte has no decimal", 1_048_576, "1 MB"],
    ["gigabytes", 1.25 * 1024 ** 3, "1.3 GB"],
    ["terabytes", 2 * 1024 ** 4, "2 TB"],
    ["beyond terabytes stays in terabytes", 3 * 1024 ** 5, "3,072 TB"],
  ])("%s", (_why, bytes, text) => expect(bytesText(bytes)).toBe(text));
});

describe("time left", () => {
  it.each<[string, number, string | null]>([
    ["under a minute", 59, "Less than a minute left"],
    ["90 seconds round up to 2 minutes", 90, "About 2 min left"],
    ["just under an hour", 3599, "About 60 min left"],
    ["an hour exactly has no minutes", 3600, "About 1 h left"],
    ["hours and minutes", 3600 + 61, "About 1 h 2 min left"],
    ["just under 100 hours", 359_999, "About 100 h left"],
    ["100 hours or more says nothing", 360_000, null],
  ])("%s", (_why, seconds, text) => expect(timeLeftText(seconds)).toBe(text));
});

describe("the speed line", () => {
  it.each<[string, { received: number; total: number; bytesPerSecond: number }, boolean, string | null]>([
    ["stalled", { received: 1, total: 10, bytesPerSecond: 5 }, true, "Waiting for data…"],
    ["no speed says nothing", { received: 1, total: 10, bytesPerSecond: 0 }, false, null],
    [
      "speed and time left",
      { received: 0, total: 90 * 1_048_576, bytesPerSecond: 1_048_576 },
      false,
      "1 MB/s · About 2 min left",
    ],
    ["speed alone without a total", { received: 0, total: 0, bytesPerSecond: 2048 }, false, "2 KB/s"],
    [
      "speed alone when 100 hours or more are left",
      { received: 0, total: 360_000 * 1024, bytesPerSecond: 1024 },
      false,
      "1 KB/s",
    ],
  ])("%s", (_why, figures, stalled, text) => expect(speedLine(figures, stalled)).toBe(text));
});

describe("percent and the updating label", () => {
  it.each<[string, number, number, number]>([
    ["rounds down", 999, 1000, 99],
    ["no total", 5, 0, 0],
    ["above the total", 12, 10, 100],
    ["below nothing", -3, 10, 0],
  ])("percent: %s", (_why, received, total, percent) => expect(percentOf(received, total)).toBe(percent));
  it("says the progress only when known", () => {
    expect([updatingLabel(undefined), updatingLabel(42)]).toEqual(["Updating…", "Updating… 42%"]);
  });
});

describe("play time", () => {
  it.each<[string, number, string | null]>([
    ["none", 0, null],
    ["negative", -10, null],
    ["under a minute", 59, "Under a minute played"],
    ["minutes", 61, "1 m played"],
    ["whole hours", 7200, "2 h played"],
    ["hours and minutes", 5400, "1 h 30 m played"],
  ])("%s", (_why, seconds, text) => expect(playTimeText(seconds)).toBe(text));
});

describe("last played, by local calendar days", () => {
  const at = (text: string) => new Date(text).getTime();
  const now = at("2026-10-21T00:01:00");
  it.each<[string, number, string | null]>([
    ["never", 0, null],
    ["unreadable", Number.NaN, null],
    ["earlier today", at("2026-10-21T00:00:30"), "Last played today"],
    ["later than now counts as today", at("2026-10-22T09:00:00"), "Last played today"],
    ["yesterday at 23:59, seen at 00:01", at("2026-10-20T23:59:00"), "Last played yesterday"],
    ["within the week by weekday", at("2026-10-16T12:00:00"), "Last played Friday"],
    ["a week ago by date", at("2026-10-14T12:00:00"), "Last played Oct 14"],
    ["another year with the year", at("2025-12-30T12:00:00"), "Last played Dec 30, 2025"],
  ])("%s", (_why, lastPlayed, text) => expect(lastPlayedText(lastPlayed, now)).toBe(text));
  it("joins play time and last played", () => {
    expect(playStatsText(5400, at("2026-10-20T10:00:00"), now)).toBe("1 h 30 m played · Last played yesterday");
    expect(playStatsText(0, 0, now)).toBeNull();
  });
});

describe("the Updated chip and the times of day", () => {
  it.each<[string, string, number | undefined, boolean]>([
    ["a complete download updated an hour ago", "complete", 1_000_000_000 - 3_600_000, true],
    ["updated a day ago", "complete", 1_000_000_000 - 86_400_000, false],
    ["not complete", "downloading", 1_000_000_000 - 1000, false],
    ["never updated", "complete", undefined, false],
  ])("%s", (_why, state, updatedAt, shown) => expect(recentlyUpdated(state, updatedAt, 1_000_000_000)).toBe(shown));
  it.each<[number, string]>([
    [0, "12 AM"],
    [60 * 13, "1 PM"],
    [60 * 7 + 30, "7:30 AM"],
  ])("%i minutes after midnight read %s", (minutes, text) => expect(timeOfDayText(minutes)).toBe(text));
});
