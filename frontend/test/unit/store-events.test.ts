import { describe, expect, it } from "vitest";
import {
  createStoreEventRecorder,
  passesEventRules,
  storeContext,
  storeEvent,
  type Reader,
  type RecorderClock,
} from "../../src/client/store-event-recorder";
import type { FrontPage, StoreEvent } from "../../src/native/store-records";
import { FRONT_PAGE } from "../fakes/fake-store";

/** A clock the test moves by hand: timers run when their time is passed. */
function fakeClock() {
  let now = 0;
  let timers: { at: number; run: () => void }[] = [];
  const clock: RecorderClock = {
    schedule(ms, run) {
      const timer = { at: now + ms, run };
      timers.push(timer);
      return () => {
        timers = timers.filter((held) => held !== timer);
      };
    },
  };
  return {
    clock,
    pending: () => timers.length,
    advance(ms: number) {
      now += ms;
      for (const timer of timers.filter((held) => held.at <= now)) {
        timers = timers.filter((held) => held !== timer);
        timer.run();
      }
    },
  };
}

function recorderWith(reader: { current: Reader } = { current: "player-ada" }) {
  const time = fakeClock();
  const sent: { reader: Reader; events: StoreEvent[] }[] = [];
  const recorder = createStoreEventRecorder({
    reader: () => reader.current,
    send: async (who, events) => {
      sent.push({ reader: who, events });
      return null;
    },
    clock: time.clock,
  });
  return { recorder, sent, time, reader };
}

const browse = (position?: number) => storeContext("browse", "shelf:games", position);

describe("the store-event rules", () => {
  const front = { surface: "front_page", servedId: "fps_1", row: "popular" } as const;
  const cases: { why: string; event: StoreEvent; passes: boolean }[] = [
    {
      why: "an open from a list",
      event: { action: "open", gameId: "g", surface: "browse", list: "shelf:games", position: 3 },
      passes: true,
    },
    { why: "a mod card's id", event: { action: "open", gameId: "mod:sky", surface: "browse" }, passes: false },
    { why: "an id with a space", event: { action: "view", gameId: "a b", surface: "direct" }, passes: false },
    {
      why: "an id of 129 characters",
      event: { action: "view", gameId: "g".repeat(129), surface: "direct" },
      passes: false,
    },
    {
      why: "a position above 999",
      event: { action: "open", gameId: "g", surface: "browse", position: 1000 },
      passes: false,
    },
    { why: "a front-page impression", event: { action: "impression", gameId: "g", ...front }, passes: true },
    {
      why: "an impression without a served page",
      event: { action: "impression", gameId: "g", surface: "browse" },
      passes: false,
    },
    {
      why: "a served id not made by the front page",
      event: { action: "impression", gameId: "g", ...front, servedId: "x_1" },
      passes: false,
    },
    {
      why: "a served id on another surface",
      event: { action: "open", gameId: "g", ...front, surface: "browse" },
      passes: false,
    },
    {
      why: "a list on the front page",
      event: { action: "open", gameId: "g", ...front, list: "shelf:games" },
      passes: false,
    },
    {
      why: "a list name starting with a colon",
      event: { action: "open", gameId: "g", surface: "browse", list: ":x" },
      passes: false,
    },
    {
      why: "a front-page open without its row",
      event: { action: "open", gameId: "g", surface: "front_page" },
      passes: false,
    },
  ];
  it.each(cases)("$why: $passes", ({ event, passes }) => {
    expect(passesEventRules(event)).toBe(passes);
  });

  it("keeps a list and position only when they are valid, and writes servedId, row, list, position in that order", () => {
    expect(storeContext("browse", "bad list", 1000)).toEqual({ surface: "browse" });
    const event = storeEvent("open", "g", { surface: "front_page", position: 2, row: "r", servedId: "fps_1" });
    expect(Object.keys(event)).toEqual(["action", "gameId", "surface", "servedId", "row", "position"]);
    expect(Object.keys(storeEvent("open", "g", storeContext("tag", "tag:horror", 0)))).toEqual([
      "action",
      "gameId",
      "surface",
      "list",
      "position",
    ]);
  });
});

describe("the recorder's batches", () => {
  it("sends what was queued one second after the first event, as one call", () => {
    const { recorder, sent, time } = recorderWith();
    recorder.open("a", browse(0));
    time.advance(600);
    recorder.open("b", browse(1));
    expect(sent).toEqual([]);
    time.advance(399);
    expect(sent).toEqual([]);
    time.advance(1);
    expect(sent.map((call) => call.events.map((event) => event.gameId))).toEqual([["a", "b"]]);
    expect(time.pending()).toBe(0);
  });

  it("sends fifty events at once, and the fifty-first starts a new batch with its own timer", () => {
    const { recorder, sent, time } = recorderWith();
    for (let i = 0; i < 51; i += 1) recorder.open(`g${i}`, browse(i));
    expect(sent.map((call) => call.events.length)).toEqual([50]);
    expect(time.pending()).toBe(1);
    time.advance(1000);
    expect(sent.map((call) => call.events.length)).toEqual([50, 1]);
    expect(sent[1]?.events[0]?.gameId).toBe("g50");
  });

  it("drops an event already queued, and sends one call per player", () => {
    const reader = { current: "player-ada" as Reader };
    const { recorder, sent, time } = recorderWith(reader);
    recorder.open("a", browse(0));
    recorder.open("a", browse(0));
    reader.current = "player-bo";
    recorder.open("a", browse(0));
    reader.current = null;
    recorder.open("b", browse(1));
    time.advance(1000);
    expect(sent.map((call) => [call.reader, call.events.length])).toEqual([
      ["player-ada", 1],
      ["player-bo", 1],
      [null, 1],
    ]);
  });

  it("ignores failed sends and never sends an event twice", async () => {
    const time = fakeClock();
    let calls = 0;
    const recorder = createStoreEventRecorder({
      reader: () => null,
      send: async () => {
        calls += 1;
        throw "unavailable";
      },
      clock: time.clock,
    });
    recorder.open("a", browse(0));
    recorder.flush();
    recorder.flush();
    await Promise.resolve();
    expect(calls).toBe(1);
  });
});

describe("front-page events", () => {
  const served: FrontPage = { ...FRONT_PAGE, servedId: "fps_demo_1" };
  const sentEvents = (sent: { events: StoreEvent[] }[]) => sent.flatMap((call) => call.events);

  it("sends an impression once per served page, none after the game was opened from the row, and again for a new served id", () => {
    const { recorder, sent } = recorderWith();
    recorder.served(served, "player-ada");
    recorder.impression("popular", "game-racer");
    recorder.impression("popular", "game-racer");
    recorder.openFrontPage("popular", "game-farm");
    recorder.impression("popular", "game-farm");
    recorder.flush();
    expect(sentEvents(sent)).toEqual([
      {
        action: "impression",
        gameId: "game-racer",
        surface: "front_page",
        servedId: "fps_demo_1",
        row: "popular",
        position: 1,
      },
      {
        action: "open",
        gameId: "game-farm",
        surface: "front_page",
        servedId: "fps_demo_1",
        row: "popular",
        position: 2,
      },
    ]);
    recorder.served({ ...served, servedId: "fps_demo_2" }, "player-ada");
    recorder.impression("popular", "game-racer");
    recorder.flush();
    expect(sentEvents(sent).at(-1)).toMatchObject({ action: "impression", servedId: "fps_demo_2" });
  });

  it("sends nothing for a page served without an id, for the continue-playing row, or for a mod card", () => {
    const { recorder, sent } = recorderWith();
    recorder.served({ ...served, servedId: null }, "player-ada");
    recorder.impression("popular", "game-racer");
    recorder.served(served, "player-ada");
    recorder.impression("continue", "game-lantern");
    recorder.open("mod:sky", browse(0));
    recorder.flush();
    expect(sent).toEqual([]);
  });

  it("carries the arrival context into the game's view, save and install, and a direct arrival otherwise", () => {
    const { recorder, sent } = recorderWith();
    recorder.served(served, "player-ada");
    recorder.openFrontPage("featured", "game-orbit");
    recorder.view("game-orbit");
    recorder.record("save", "game-orbit");
    recorder.record("save", "game-unknown");
    recorder.record("download", "game-orbit");
    recorder.installed("game-orbit");
    recorder.installed("game-orbit");
    recorder.view("game-elsewhere");
    recorder.arrive("game-queued", storeContext("discovery", "dq_1", 2));
    recorder.open("game-queued", storeContext("discovery", "dq_1", 2));
    recorder.view("game-queued");
    recorder.flush();
    const context = { surface: "front_page", servedId: "fps_demo_1", row: "featured", position: 1 };
    expect(sentEvents(sent)).toEqual([
      { action: "open", gameId: "game-orbit", ...context },
      { action: "view", gameId: "game-orbit", ...context },
      { action: "save", gameId: "game-orbit", ...context },
      { action: "download", gameId: "game-orbit", ...context },
      { action: "install", gameId: "game-orbit", ...context },
      { action: "view", gameId: "game-elsewhere", surface: "direct" },
      { action: "view", gameId: "game-queued", surface: "discovery", list: "dq_1", position: 2 },
    ]);
  });
});
