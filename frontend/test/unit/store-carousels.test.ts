import { describe, expect, it } from "vitest";
import { createWheelGesture, platformTiles, ringDistance } from "../../src/views/store/home/carousel-rules";
import { recentlyViewed } from "../../src/views/store/home/recent";
import { pageCount } from "../../src/kit/CarouselRow";
import { createFocusRefresh, REFRESH_AFTER_MS } from "../../src/kit/refresh-on-focus";
import { game } from "./store-support";

describe("the featured carousel", () => {
  it("places each capsule around the ring from the active one", () => {
    expect([0, 1, 2, 3, 4].map((index) => ringDistance(index, 0, 5))).toEqual([0, 1, 2, -2, -1]);
    expect([0, 1, 2, 3].map((index) => ringDistance(index, 3, 4))).toEqual([1, 2, -1, 0]);
    expect([0, 1].map((index) => ringDistance(index, 0, 2))).toEqual([0, 1]);
  });

  const wheel = (deltaX: number, at: number, deltaY = 0, shiftKey = false) => ({ deltaX, deltaY, shiftKey, at });
  it.each([
    ["39 pixels", [wheel(20, 0), wheel(19, 100)], [0, 0]],
    ["40 pixels", [wheel(20, 0), wheel(20, 100)], [0, 1]],
    ["a long gesture without a pause", [wheel(40, 0), wheel(40, 200), wheel(40, 400), wheel(40, 600)], [1, 0, 0, 0]],
    ["a pause of more than 250 ms", [wheel(40, 0), wheel(40, 251)], [1, 1]],
    ["backwards", [wheel(-25, 0), wheel(-25, 10)], [0, -1]],
    ["a mostly vertical scroll", [wheel(30, 0, 50), wheel(30, 10, 50)], [0, 0]],
    ["a vertical wheel with Shift", [wheel(0, 0, 45, true)], [1]],
  ] as const)("turns once per gesture: %s", (_why, events, turns) => {
    const gesture = createWheelGesture();
    expect(events.map((event) => gesture.feed(event, 5))).toEqual(turns);
  });

  it("never turns with fewer than two games", () => {
    expect(createWheelGesture().feed(wheel(100, 0), 1)).toBe(0);
  });
});

describe("carousel rows", () => {
  it.each([
    [1000, 1000, 0, { pages: 1, active: 0 }],
    [2600, 1000, 0, { pages: 3, active: 0 }],
    [2600, 1000, 1400, { pages: 3, active: 1 }],
    [2600, 1000, 1600, { pages: 3, active: 2 }],
    [500, 1000, 0, { pages: 1, active: 0 }],
    [0, 0, 0, { pages: 1, active: 0 }],
  ])("a track %i wide showing %i scrolled to %i", (scrollWidth, clientWidth, scrollLeft, count) => {
    expect(pageCount(scrollWidth, clientWidth, scrollLeft)).toEqual(count);
  });
});

describe("home tiles and lists", () => {
  it("counts listed games per platform in the tile order, leaving out platforms without games", () => {
    expect(platformTiles([["macos", "windows"], ["web"], ["ios", "macos"], ["windows"]])).toEqual([
      { id: "ios", label: "iPhone and iPad", count: 1 },
      { id: "macos", label: "Mac", count: 2 },
      { id: "windows", label: "Windows", count: 2 },
      { id: "web", label: "Browser", count: 1 },
    ]);
  });

  it("finds recently viewed games among the known records, newest first", () => {
    const recent = [
      { gameId: "b", title: "B", at: 3 },
      { gameId: "gone", title: "Gone", at: 2 },
      { gameId: "a", title: "A", at: 1 },
    ];
    expect(recentlyViewed(recent, [game({ id: "a" }), game({ id: "b" })]).map((item) => item.id)).toEqual(["b", "a"]);
  });
});

describe("refresh on focus", () => {
  it("refreshes when visible and five minutes have passed since the last refresh", () => {
    let now = 0;
    let visible = true;
    let refreshes = 0;
    const rule = createFocusRefresh(
      () => (refreshes += 1),
      () => visible,
      () => now,
    );
    now = REFRESH_AFTER_MS - 1;
    rule.wake();
    now = REFRESH_AFTER_MS;
    visible = false;
    rule.wake();
    visible = true;
    rule.wake();
    now += 1000;
    rule.wake();
    expect(refreshes).toBe(1);
    now += REFRESH_AFTER_MS;
    rule.wake();
    expect(refreshes).toBe(2);
  });
});
