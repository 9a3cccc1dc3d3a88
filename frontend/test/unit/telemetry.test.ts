import { afterEach, describe, expect, it } from "vitest";
import { CRASH_DSN, nativeFailureReporter } from "../../src/app/crash-reporting";
import { reportOncePerKey } from "../../src/client/invoke-command";
import { NativeError } from "../../src/client/native-error";
import { asError, createCrashClient, MAX_QUEUED_ENVELOPES } from "../../src/telemetry/crash-client";
import { recordEvent, recordScreen, setAnalyticsSink } from "../../src/telemetry/record";
import { screenEvents, type ScreenRoute } from "../../src/telemetry/screen-events";
import { rewriteAddress, scrubEvent } from "../../src/telemetry/scrub";
import { parseStack, STACK_DEPTH } from "../../src/telemetry/stack";

describe("a route change sends the screen event and at most one more", () => {
  const cases: Array<{ why: string; route: ScreenRoute; events: Array<[string, Record<string, string>]> }> = [
    {
      why: "a page without a game names the page",
      route: { page: "library" },
      events: [["$screen", { $screen_name: "library" }]],
    },
    {
      why: "a game page opened from a search reports the search as its source",
      route: { page: "discover", game: "game_Ab12", query: "sky" },
      events: [
        ["$screen", { $screen_name: "game" }],
        ["game_viewed", { game_id: "game_Ab12", source: "search" }],
      ],
    },
    {
      why: "a game page opened by a deep link reports the link",
      route: { page: "discover", game: "game_sky", via: "link", query: "sky" },
      events: [
        ["$screen", { $screen_name: "game" }],
        ["game_viewed", { game_id: "game_sky", source: "link" }],
      ],
    },
    {
      why: "a game on the home page comes from home",
      route: { page: "home", game: "game_1" },
      events: [
        ["$screen", { $screen_name: "game" }],
        ["game_viewed", { game_id: "game_1", source: "home" }],
      ],
    },
    {
      why: "a game in the library comes from the library",
      route: { page: "library", game: "game_1", platform: "web" },
      events: [
        ["$screen", { $screen_name: "game" }],
        ["game_viewed", { game_id: "game_1", source: "library" }],
      ],
    },
    {
      why: "a game under a platform filter comes from browsing, before a query",
      route: { page: "discover", game: "game_1", platform: "web", query: "sky" },
      events: [
        ["$screen", { $screen_name: "game" }],
        ["game_viewed", { game_id: "game_1", source: "browse" }],
      ],
    },
    {
      why: "a game with nothing else known comes from the store",
      route: { page: "discover", game: "game_1" },
      events: [
        ["$screen", { $screen_name: "game" }],
        ["game_viewed", { game_id: "game_1", source: "store" }],
      ],
    },
    {
      why: "a game id outside the pattern sends only the screen",
      route: { page: "mods", game: "quillmere" },
      events: [["$screen", { $screen_name: "game" }]],
    },
    {
      why: "a game id of 65 characters after the prefix sends only the screen",
      route: { page: "discover", game: `game_${"a".repeat(65)}` },
      events: [["$screen", { $screen_name: "game" }]],
    },
    {
      why: "a page the catalogue names no screen for sends nothing",
      route: { page: "ideas" },
      events: [],
    },
    {
      why: "browsing the web platform is reported",
      route: { page: "discover", platform: "web" },
      events: [
        ["$screen", { $screen_name: "discover" }],
        ["platform_browsed", { browsed_platform: "web" }],
      ],
    },
    {
      why: "a platform outside the list is not",
      route: { page: "discover", platform: "linux" },
      events: [["$screen", { $screen_name: "discover" }]],
    },
    {
      why: "a platform on another page is not",
      route: { page: "library", platform: "web" },
      events: [["$screen", { $screen_name: "library" }]],
    },
  ];
  for (const test of cases) {
    it(test.why, () => {
      expect(screenEvents(test.route)).toEqual(test.events);
    });
  }
});

describe("recordEvent never throws and never waits", () => {
  afterEach(() => setAnalyticsSink(null));

  it("hands the event with empty properties by default", () => {
    const sent: unknown[] = [];
    setAnalyticsSink({ analytics: (event, properties) => void sent.push([event, properties]) });
    recordEvent("onboarding_completed");
    recordScreen("home");
    expect(sent).toEqual([
      ["onboarding_completed", {}],
      ["$screen", { $screen_name: "home" }],
    ]);
  });

  const sinks: Array<{ why: string; sink: Parameters<typeof setAnalyticsSink>[0] }> = [
    { why: "no sink is set", sink: null },
    { why: "the client has no analytics", sink: {} },
    {
      why: "the client throws",
      sink: {
        analytics: () => {
          throw new Error("bridge gone");
        },
      },
    },
  ];
  for (const test of sinks) {
    it(`does nothing visible when ${test.why}`, () => {
      setAnalyticsSink(test.sink);
      expect(recordEvent("error_shown", { area: "app" })).toBeUndefined();
      expect(() => recordScreen({ page: "discover", game: "game_1" })).not.toThrow();
    });
  }
});

describe("crash report addresses keep only what identifies the code", () => {
  const cases: Array<{ why: string; input: string; output: string }> = [
    {
      why: "the asset scheme becomes an app path",
      input: "orlume://localhost/assets/index-1a.js",
      output: "app:///assets/index-1a.js",
    },
    {
      why: "the local asset host becomes an app path",
      input: "http://app.localhost/assets/x.js?v=2#f",
      output: "app:///assets/x.js",
    },
    {
      why: "another address loses its query and fragment",
      input: "https://cdn.example/a/b.js?token=secret#x",
      output: "https://cdn.example/a/b.js",
    },
    {
      why: "a port stays with its origin",
      input: "http://127.0.0.1:5173/assets/y.js?q",
      output: "http://127.0.0.1:5173/assets/y.js",
    },
    { why: "text that is not an address stays", input: "<anonymous>", output: "<anonymous>" },
  ];
  for (const test of cases) {
    it(test.why, () => {
      expect(rewriteAddress(test.input)).toBe(test.output);
    });
  }

  it("scrubbing drops user, request, extra, breadcrumbs and frame variables", () => {
    const event = {
      user: { id: "p1" },
      request: { url: "x" },
      extra: { a: 1 },
      breadcrumbs: [{ message: "clicked" }],
      exception: {
        values: [
          {
            stacktrace: {
              frames: [{ filename: "orlume://localhost/a.js", abs_path: "orlume://localhost/a.js", vars: { p: 1 } }],
            },
          },
        ],
      },
    };
    expect(scrubEvent(event)).toEqual({
      breadcrumbs: [],
      exception: { values: [{ stacktrace: { frames: [{ filename: "app:///a.js", abs_path: "app:///a.js" }] } }] },
    });
  });
});

describe("stack text becomes frames, oldest call first", () => {
  const cases: Array<{
    why: string;
    stack: string;
    frames: Array<{ function?: string; filename: string; lineno: number; colno: number }>;
  }> = [
    {
      why: "Chromium frames with and without names",
      stack: "Error: boom\n    at explode (http://h/assets/a.js:10:5)\n    at http://h/assets/b.js:2:1",
      frames: [
        { filename: "http://h/assets/b.js", lineno: 2, colno: 1 },
        { function: "explode", filename: "http://h/assets/a.js", lineno: 10, colno: 5 },
      ],
    },
    {
      why: "WebKit frames",
      stack: "explode@orlume://localhost/assets/a.js:10:5\n@orlume://localhost/assets/b.js:2:1",
      frames: [
        { filename: "orlume://localhost/assets/b.js", lineno: 2, colno: 1 },
        { function: "explode", filename: "orlume://localhost/assets/a.js", lineno: 10, colno: 5 },
      ],
    },
    { why: "lines without a position are skipped", stack: "Error: x\n    at <anonymous>\nglobal code", frames: [] },
  ];
  for (const test of cases) {
    it(test.why, () => {
      const frames = parseStack(test.stack).map(({ function: name, filename, lineno, colno }) => ({
        ...(name ? { function: name } : {}),
        filename,
        lineno,
        colno,
      }));
      expect(frames).toEqual(test.frames);
    });
  }

  it(`keeps at most ${STACK_DEPTH} frames`, () => {
    const stack = Array.from({ length: 80 }, (_, i) => `    at f${i} (http://h/a.js:${i + 1}:1)`).join("\n");
    expect(parseStack(stack)).toHaveLength(STACK_DEPTH);
  });
});

function envelopes() {
  const sent: string[] = [];
  const client = createCrashClient({
    dsn: "https://k@crash.test/2",
    send: async (text) => void sent.push(text),
    eventId: () => "e".repeat(32),
  });
  const events = () => sent.map((text) => JSON.parse(text.split("\n")[2] as string));
  return { client, sent, events };
}

describe("the crash client builds, filters and hands over envelopes", () => {
  it("an envelope is a header, an event item header and the event, each on its own line", () => {
    const { client, sent } = envelopes();
    client.capture(new TypeError("bad"), { tags: { boundary: "recovery" } });
    const [header, item, payload] = (sent[0] as string).split("\n").map((line) => (line ? JSON.parse(line) : line));
    expect(header).toMatchObject({ event_id: "e".repeat(32), dsn: "https://k@crash.test/2" });
    expect(item).toEqual({ type: "event" });
    expect(payload).toMatchObject({
      level: "error",
      platform: "javascript",
      tags: { boundary: "recovery" },
      breadcrumbs: [],
      exception: { values: [{ type: "TypeError", value: "bad" }] },
    });
    expect(payload).not.toHaveProperty("user");
  });

  it("an error's causes are attached, at most five, innermost first", () => {
    const { client, events } = envelopes();
    let error: Error = new Error("root");
    for (let depth = 1; depth <= 7; depth += 1) error = new Error(`level ${depth}`, { cause: error });
    client.capture(error);
    const values = events()[0].exception.values.map((value: { value: string }) => value.value);
    expect(values).toEqual(["level 2", "level 3", "level 4", "level 5", "level 6", "level 7"]);
  });

  it("an event equal to the one before it is dropped; a different one in between lets it through", () => {
    const { client, sent } = envelopes();
    const error = new Error("same");
    client.capture(error);
    client.capture(error);
    client.capture(new Error("other"));
    client.capture(error);
    expect(sent).toHaveLength(3);
  });

  it("tags set after set-up join every later event", () => {
    const { client, events } = envelopes();
    client.setTag("app_version", "1.2.3");
    client.setTag("channel", "production");
    client.capture(new Error("x"), { tags: { action: "quit" } });
    expect(events()[0].tags).toEqual({ app_version: "1.2.3", channel: "production", action: "quit" });
  });

  const wrapped: Array<{ why: string; value: unknown; message: string }> = [
    { why: "a string", value: "plain", message: "Non-Error thrown: plain" },
    { why: "an object", value: { a: 1 }, message: 'Non-Error thrown: {"a":1}' },
    { why: "undefined", value: undefined, message: "Non-Error thrown: undefined" },
  ];
  for (const test of wrapped) {
    it(`a thrown ${test.why} is wrapped into an error`, () => {
      expect(asError(test.value).message).toBe(test.message);
    });
  }

  it("a failing hand-over is swallowed and never reported again", async () => {
    let calls = 0;
    const client = createCrashClient({ dsn: "d", send: () => (calls++, Promise.reject(new Error("refused"))) });
    client.capture(new Error("one"));
    await new Promise((done) => setTimeout(done, 0));
    expect(calls).toBe(1);
  });

  it(`at most ${MAX_QUEUED_ENVELOPES} envelopes wait for the native side`, () => {
    let calls = 0;
    const client = createCrashClient({ dsn: "d", send: () => (calls++, new Promise(() => undefined)) });
    for (let i = 0; i < MAX_QUEUED_ENVELOPES + 5; i += 1) client.capture(new Error(`e${i}`));
    expect(calls).toBe(MAX_QUEUED_ENVELOPES);
  });
});

describe("unexpected native failures are reported once per command and code", () => {
  const failure = (
    command: string,
    code: string | null,
    extra: Partial<ConstructorParameters<typeof NativeError>[0]> = {},
  ) => new NativeError({ command, code, message: "m", reason: "reason text", unexpected: true, ...extra });

  it("builds a NativeCommandFailure with its fingerprint, tags and redacted reason", () => {
    const { client, events } = envelopes();
    nativeFailureReporter(client).capture(failure("desktop_catalog", "internal", { requestId: "r1", traceId: "t1" }));
    expect(events()[0]).toMatchObject({
      level: "error",
      fingerprint: ["native-command", "desktop_catalog", "internal"],
      tags: { command: "desktop_catalog", code: "internal", request_id: "r1", trace_id: "t1" },
      contexts: { native_command: { reason: "reason text" } },
      exception: { values: [{ type: "NativeCommandFailure", value: "desktop_catalog failed: internal" }] },
    });
  });

  it("a failure without a code is 'unrecognized' and carries no id tags", () => {
    const { client, events } = envelopes();
    nativeFailureReporter(client).capture(failure("desktop_update", null));
    expect(events()[0].tags).toEqual({ command: "desktop_update", code: "unrecognized" });
  });

  it("two failures of desktop_catalog with one code make one report; another command or code makes another", () => {
    const { client, sent } = envelopes();
    const reporter = reportOncePerKey(nativeFailureReporter(client));
    reporter.capture(failure("desktop_catalog", "internal"));
    reporter.capture(failure("desktop_catalog", "internal"));
    reporter.capture(failure("desktop_catalog", "timeout"));
    reporter.capture(failure("desktop_front_page", "internal"));
    expect(sent).toHaveLength(3);
  });
});

describe("the page's crash-report DSN", () => {
  it("is the native crash reporter's setting, so both send to the same project", async () => {
    const { readFileSync } = await import("node:fs");
    const settings = readFileSync(new URL("../../../lib/environment/src/settings.cpp", import.meta.url), "utf8");
    const native = /\.crash_dsn = "([^"]+)"/.exec(settings)?.[1];
    expect(native).toBe(CRASH_DSN);
  });
});
