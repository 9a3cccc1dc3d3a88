import { describe, expect, it, vi } from "vitest";
import { NativeError } from "../../src/client/native-error";
import { createActionRunner } from "../../src/state/action-runner";
import {
  accountArea,
  accountInitial,
  accountMenuLabel,
  badgeText,
  downloadPercent,
  downloadsLabel,
  handleText,
  inboxLabel,
  sparksLabel,
} from "../../src/shell/header-model";
import { holdSubscription } from "../../src/state/subscription";
import { keyShortcut, mouseShortcut, type KeyPress } from "../../src/shell/shortcuts";
import { framePlatform, isMacPlatform } from "../../src/shell/window-frame";
import { INITIAL_SNAPSHOT, type PageSnapshot } from "../../src/session/snapshot";
import { library } from "./support";

const press = (key: string, changes: Partial<KeyPress> = {}): KeyPress => ({
  key,
  altKey: false,
  ctrlKey: false,
  metaKey: false,
  shiftKey: false,
  inTextField: false,
  ...changes,
});

describe("keyboard and mouse shortcuts", () => {
  it.each([
    [press("[", { metaKey: true }), false, "back", "Cmd+[ anywhere"],
    [press("]", { metaKey: true, inTextField: true }), true, "forward", "Cmd+] even in a text field"],
    [press("ArrowLeft", { altKey: true }), false, "back", "Alt+Left"],
    [press("ArrowRight", { altKey: true }), true, "forward", "Alt+Right on macOS too"],
    [press("ArrowLeft", { altKey: true, inTextField: true }), false, null, "Alt+Left inside a text field"],
    [press("ArrowLeft"), false, null, "Left alone"],
    [press("F11"), false, "fullscreen", "F11 off macOS"],
    [press("F11"), true, null, "F11 on macOS (the native menu has it)"],
    [press("F11", { shiftKey: true }), false, null, "Shift+F11"],
    [press("q", { ctrlKey: true }), false, "quit", "Ctrl+Q off macOS"],
    [press("Q", { ctrlKey: true }), false, "quit", "Ctrl+Q with caps lock"],
    [press("q", { ctrlKey: true, shiftKey: true }), false, null, "Ctrl+Shift+Q"],
    [press("q", { ctrlKey: true, altKey: true }), false, null, "Ctrl+Alt+Q"],
    [press("q", { ctrlKey: true }), true, null, "Ctrl+Q on macOS"],
  ] as Array<[KeyPress, boolean, string | null, string]>)("%j on mac %s gives %s (%s)", (event, mac, wanted) => {
    expect(keyShortcut(event, mac)).toBe(wanted);
  });

  it.each([
    [0, null],
    [1, null],
    [2, null],
    [3, "back"],
    [4, "forward"],
  ])("mouse button %i gives %s", (button, wanted) => {
    expect(mouseShortcut(button)).toBe(wanted);
  });

  it.each([
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15", "macos", true],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15", "windows", false],
    ["Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)", "macos", true],
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "windows", false],
  ])("user agent %s draws the %s frame (native menu shortcuts: %s)", (agent, frame, mac) => {
    expect(framePlatform(agent)).toBe(frame);
    expect(isMacPlatform(agent)).toBe(mac);
  });
});

const snapshot = (changes: Partial<PageSnapshot>): PageSnapshot => ({ ...INITIAL_SNAPSHOT, ...changes });
const signedIn = {
  connection: "connected",
  account: { revision: 1, status: "signed_in", player: { userId: "p1", name: "ada", handle: "@ada" }, problem: null },
} as const;
const download = (state: string, received: number, total: number) =>
  ({
    id: "g",
    gameId: "g",
    title: "G",
    art: "plain",
    artwork: null,
    state,
    received,
    total,
    bytesPerSecond: 0,
    waiting: null,
    update: false,
  }) as never;

describe("header texts", () => {
  it.each([
    [0, "0"],
    [99, "99"],
    [100, "99+"],
  ])("a count of %i shows as %s", (count, text) => {
    expect(badgeText(count)).toBe(text);
  });

  it("labels the sparks, downloads and inbox buttons", () => {
    expect(sparksLabel(null)).toBe("Sparks");
    expect(sparksLabel(1250)).toBe("Sparks balance: 1250 Sparks");
    expect(downloadsLabel(null)).toBe("Downloads");
    expect(downloadsLabel(42)).toBe("Downloads, 42% downloaded");
    expect(inboxLabel(0)).toBe("Inbox");
    expect(inboxLabel(3)).toBe("Inbox, 3 unread");
  });

  it.each([
    ["Ada", null, "Account menu for Ada"],
    ["Ada", 0, "Account menu for Ada"],
    ["Ada", 1, "Account menu for Ada, 1 invite"],
    ["Ada", 120, "Account menu for Ada, 120 invites"],
  ])("labels the account menu of %s with %s invites", (name, invites, label) => {
    expect(accountMenuLabel(name, invites)).toBe(label);
  });

  it("shows the first letter in upper case and the handle with one at sign", () => {
    expect(accountInitial("ada")).toBe("A");
    expect(accountInitial("élodie")).toBe("É");
    expect(handleText("@ada")).toBe("@ada");
    expect(handleText("ada")).toBe("@ada");
    expect(handleText(null)).toBeNull();
  });

  it.each([
    [snapshot(signedIn), "menu", "a signed-in player"],
    [snapshot({}), "none", "connecting"],
    [
      snapshot({ connection: "connected", account: { ...signedIn.account, status: "restoring", player: null } }),
      "none",
      "restoring",
    ],
    [
      snapshot({
        connection: "connected",
        account: { ...signedIn.account, status: "restoring", player: null, problem: "unavailable" },
      }),
      "sign-in",
      "restoring with a problem",
    ],
    [snapshot({ connection: "disconnected" }), "sign-in", "disconnected"],
    [
      snapshot({ connection: "connected", account: { ...signedIn.account, status: "sign_out_failed" } }),
      "menu",
      "a failed sign-out keeps the player",
    ],
    [snapshot({ connection: "connecting", account: signedIn.account }), "none", "a player while connecting"],
  ] as Array<[PageSnapshot, string, string]>)("shows the account area %s as %s (%s)", (state, area) => {
    expect(accountArea(state)).toBe(area);
  });

  it("shows the percent of the first downloading entry only while the library can be managed", () => {
    const downloads = [download("queued", 0, 0), download("downloading", 425, 1000)];
    expect(downloadPercent(snapshot({ ...signedIn, downloads }))).toBe(42);
    expect(downloadPercent(snapshot({ ...signedIn, downloads: [download("downloading", 5, 0)] }))).toBe(0);
    expect(downloadPercent(snapshot({ ...signedIn, downloads: [download("paused", 5, 10)] }))).toBeNull();
    expect(downloadPercent(snapshot({ ...signedIn, connection: "disconnected", downloads }))).toBeNull();
    const moving = library(1, [], { movingStorage: true });
    expect(downloadPercent(snapshot({ ...signedIn, downloads, library: moving }))).toBeNull();
  });
});

describe("the action runner", () => {
  function runner(oneAtATime = true, live = () => true) {
    const log: string[] = [];
    const reports: Array<[unknown, string]> = [];
    const actions = createActionRunner(
      {
        busyChanged: (id) => log.push(`busy ${id}`),
        showError: (text) => log.push(`error ${text}`),
        reportFailure: (error, id) => reports.push([error, id]),
        live,
      },
      { oneAtATime },
    );
    return { actions, log, reports };
  }

  /** A job that ends when its `finish` is called. */
  function held() {
    let finish = () => undefined as void;
    const job = () => new Promise<void>((done) => (finish = () => done()));
    return { job, finish: () => finish() };
  }

  it.each([
    // [one at a time, first key, second key, whether the second runs, why]
    [true, "reconnect", "sign-out", false, "the shell's runner ignores any run while one is pending"],
    [false, "claim", "release", true, "a keyed runner runs another key alongside"],
    [false, "claim", "claim", false, "a keyed runner ignores a second run of a pending key"],
  ] as const)(
    "one at a time %s: %s then %s runs the second: %s (%s)",
    async (oneAtATime: boolean, first: string, second: string, runs: boolean, _why: string) => {
      const { actions } = runner(oneAtATime);
      const a = held();
      const running = actions.run(first, a.job);
      const job = vi.fn(async () => "done");
      const outcome = actions.run(second, job);
      expect(job).toHaveBeenCalledTimes(runs ? 1 : 0);
      expect(await (runs ? outcome : Promise.resolve(outcome))).toEqual(
        runs ? { ok: true, value: "done" } : { ok: false, ignored: true },
      );
      a.finish();
      await running;
      expect(actions.pending).toEqual([]);
    },
  );

  it("labels each pending action by its own key, so one action's label is not every button's", async () => {
    const { actions } = runner(false);
    const claim = held();
    const release = held();
    const claiming = actions.run("claim", claim.job);
    const releasing = actions.run("release", release.job);
    expect([actions.isPending("claim"), actions.isPending("release"), actions.isPending("link")]).toEqual([
      true,
      true,
      false,
    ]);
    claim.finish();
    await claiming;
    expect([actions.isPending("claim"), actions.isPending("release"), actions.busyId]).toEqual([
      false,
      true,
      "release",
    ]);
    release.finish();
    await releasing;
    expect(actions.busyId).toBeNull();
  });

  it("shows nothing after its owner is gone, yet still answers the caller", async () => {
    let shown = true;
    const { actions, log } = runner(false, () => shown);
    const a = held();
    const running = actions.run("send", () => a.job().then(() => Promise.reject(new Error("late"))));
    shown = false;
    a.finish();
    expect(await running).toMatchObject({ ok: false });
    expect(log).toEqual(["busy send", "error null"]);
  });

  it.each([
    // [how the newer run replaces the one in flight, how the dropped run ends, why, the ending]
    ["drop, then run", "answers", "a dropped read's answer lands nowhere", () => Promise.resolve("stale")],
    ["drop, then run", "fails", "a dropped run's failure is not shown", () => Promise.reject(new Error("late"))],
    ["drop all, then run", "answers", "what the runs were about changed", () => Promise.resolve("stale")],
    ["latest", "answers", "only the latest read's answer lands", () => Promise.resolve("stale")],
    ["latest", "fails", "the replaced run's failure is not shown", () => Promise.reject(new Error("late"))],
  ] as const)(
    "drops a run by its identity: by %s, when it %s, the key was free at once and a newer run keeps its own (%s)",
    async (replace: string, _ends: string, _why: string, ending: () => Promise<string>) => {
      const { actions, log } = runner(false);
      let finishFirst = () => undefined as void;
      const first = actions.run("remix", () => new Promise<void>((done) => (finishFirst = done)).then(ending));
      const second = held();
      if (replace !== "latest") {
        if (replace === "drop all, then run") actions.dropAll();
        else actions.drop("remix");
        expect(actions.isPending("remix")).toBe(false);
      }
      const newer = replace === "latest" ? actions.latest("remix", second.job) : actions.run("remix", second.job);
      finishFirst();
      expect(await first).toEqual({ ok: false, dropped: true });
      expect(actions.isPending("remix")).toBe(true);
      second.finish();
      expect(await newer).toEqual({ ok: true, value: undefined });
      expect(actions.pending).toEqual([]);
      expect(log).toEqual(["busy remix", "error null", "busy null", "busy remix", "error null", "busy null"]);
    },
  );

  it("drops every run in flight at once, each key free and each outcome dropped", async () => {
    const { actions } = runner(false);
    const reads = [held(), held()];
    const running = [actions.run("page", reads[0]!.job), actions.run("refund:1", reads[1]!.job)];
    actions.dropAll();
    expect(actions.pending).toEqual([]);
    reads.forEach((read) => read.finish());
    expect(await Promise.all(running)).toEqual([
      { ok: false, dropped: true },
      { ok: false, dropped: true },
    ]);
  });

  it("runs one job at a time and ignores calls while one runs", async () => {
    const { actions, log } = runner();
    let finish = () => undefined as void;
    const first = actions.run("reconnect", () => new Promise<void>((done) => (finish = done)));
    const second = vi.fn(async () => undefined);
    await actions.run("sign-out", second);
    expect(second).not.toHaveBeenCalled();
    expect(actions.busyId).toBe("reconnect");
    finish();
    await first;
    expect(actions.busyId).toBeNull();
    expect(log).toEqual(["busy reconnect", "error null", "busy null"]);
  });

  it("shows the failure's text, and reports only unexpected failures with the job id", async () => {
    const { actions, log, reports } = runner();
    const expected = new NativeError({
      command: "desktop_sign_out",
      code: "busy",
      message: "Orlume Games is finishing something else. Try again in a moment.",
      reason: "busy",
      unexpected: false,
    });
    await actions.run("sign-out", () => Promise.reject(expected));
    const fault = new TypeError("x is undefined");
    await actions.run("open-diagnostics", () => Promise.reject(fault));
    await actions.run("export-diagnostics", () => {
      throw "Orlume could not write the file";
    });
    expect(log.filter((line) => line.startsWith("error ") && line !== "error null")).toEqual([
      "error Orlume Games is finishing something else. Try again in a moment.",
      "error Something went wrong. Please try again.",
      "error Orlume could not write the file.",
    ]);
    expect(reports).toEqual([[fault, "open-diagnostics"]]);
  });
});

describe("subscriptions that resolve later", () => {
  it("removes a subscription that resolves after its owner went away, at once", async () => {
    const unlisten = vi.fn();
    let resolve = (_stop: () => void) => undefined as void;
    const stop = holdSubscription(new Promise<() => void>((done) => (resolve = done)));
    stop();
    resolve(unlisten);
    await Promise.resolve();
    await Promise.resolve();
    expect(unlisten).toHaveBeenCalledTimes(1);
  });

  it("removes a live subscription when its owner goes away, and reports a failure only while it is there", async () => {
    const unlisten = vi.fn();
    const stop = holdSubscription(Promise.resolve(unlisten));
    await Promise.resolve();
    expect(unlisten).not.toHaveBeenCalled();
    stop();
    expect(unlisten).toHaveBeenCalledTimes(1);

    const failures: unknown[] = [];
    holdSubscription(Promise.reject(new Error("listen failed")), (error) => failures.push(error));
    const gone = holdSubscription(Promise.reject(new Error("too late")), (error) => failures.push(error));
    gone();
    await new Promise((done) => setTimeout(done, 0));
    expect(failures.map(String)).toEqual(["Error: listen failed"]);
  });
});
