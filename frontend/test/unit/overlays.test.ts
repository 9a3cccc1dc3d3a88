import { describe, expect, it, vi } from "vitest";
import { NativeError } from "../../src/client/native-error";
import { confirmationText, type ConfirmationKind } from "../../src/overlays/confirmations";
import { createPageNotices, joinNames, noticeOwner } from "../../src/overlays/page-notices";
import { playingGame } from "../../src/overlays/playing";
import {
  runUpdateCheck,
  updateCheckDisabled,
  updateCheckStatus,
  versionLine,
  type UpdateCheckState,
} from "../../src/overlays/update-check";
import { createUpdateOffer } from "../../src/overlays/update-offer";
import { readUpdateRecord, type UpdateRecord } from "../../src/overlays/update-record";
import { updateSurface, type SurfaceInputs } from "../../src/overlays/update-surface";
import { installFailure, releaseNotes, UPDATE_TEXTS } from "../../src/overlays/update-texts";
import type { GameEntry } from "../../src/session/library-lists";

const record = (fields: Partial<UpdateRecord> = {}): UpdateRecord => ({
  version: "2.0.1",
  highlights: [],
  required: false,
  phase: "ready",
  received: 0,
  total: null,
  ...fields,
});

describe("the app root picks one update surface", () => {
  const none: SurfaceInputs = { record: null, playing: false, problem: null, postponed: null };
  const cases: Array<{ why: string; inputs: Partial<SurfaceInputs>; kind: string }> = [
    { why: "no record and no problem shows nothing", inputs: {}, kind: "none" },
    {
      why: "a required record shows the blocker",
      inputs: { record: record({ required: true, phase: "downloading" }) },
      kind: "required",
    },
    {
      why: "an optional record with the unsupported-version problem shows the blocker",
      inputs: { record: record({ phase: "downloading" }), problem: "app_update_required" },
      kind: "required",
    },
    {
      why: "the unsupported-version problem alone shows the unsupported panel",
      inputs: { problem: "app_update_required" },
      kind: "unsupported",
    },
    { why: "a ready optional record invites", inputs: { record: record() }, kind: "invite" },
    { why: "a downloading optional record waits", inputs: { record: record({ phase: "downloading" }) }, kind: "none" },
    {
      why: "after Later on 2.0.1 the invite stays hidden",
      inputs: { record: record(), postponed: "2.0.1" },
      kind: "none",
    },
    {
      why: "another version invites again",
      inputs: { record: record({ version: "2.0.2" }), postponed: "2.0.1" },
      kind: "invite",
    },
    {
      why: "a required update waits while a game plays",
      inputs: { record: record({ required: true }), playing: true },
      kind: "none",
    },
    { why: "no invite while a game plays", inputs: { record: record(), playing: true }, kind: "none" },
  ];
  for (const test of cases) {
    it(test.why, () => {
      expect(updateSurface({ ...none, ...test.inputs }).kind).toBe(test.kind);
    });
  }
});

describe("the update record is read defensively", () => {
  const cases: Array<{ why: string; value: unknown; read: UpdateRecord | null }> = [
    { why: "null is no offer", value: null, read: null },
    { why: "an array is no offer", value: [], read: null },
    { why: "a record without a version is no offer", value: { phase: "ready" }, read: null },
    { why: "an unknown phase is no offer", value: { version: "1", phase: "installing" }, read: null },
    {
      why: "a full record is kept as it is",
      value: {
        version: "2.0.1",
        highlights: ["Faster"],
        required: true,
        phase: "downloading",
        received: 10,
        total: 100,
      },
      read: record({ highlights: ["Faster"], required: true, phase: "downloading", received: 10, total: 100 }),
    },
    {
      why: "odd members fall back: non-text highlights dropped, a non-true required is false, bad counts are 0 and unknown",
      value: { version: "2.0.1", highlights: ["A", 3], required: "yes", phase: "ready", received: -4, total: "x" },
      read: record({ highlights: ["A"] }),
    },
  ];
  for (const test of cases) {
    it(test.why, () => {
      expect(readUpdateRecord(test.value)).toEqual(test.read);
    });
  }
});

describe("the confirmations name a playing game before their general text", () => {
  const cases: Array<{
    kind: ConfirmationKind;
    playing: string | null;
    title: string;
    body: string;
    buttons: [string, string];
  }> = [
    {
      kind: "quit",
      playing: null,
      title: "Quit Orlume Games?",
      body: "This closes the app and stops Orlume Games in the background. You can open it again whenever you’re ready.",
      buttons: ["Keep open", "Quit Orlume Games"],
    },
    {
      kind: "quit",
      playing: "Skyward",
      title: "Quit Orlume Games?",
      body: "Skyward will close. Unsaved progress may be lost. This closes the app and stops Orlume Games in the background. You can open it again whenever you’re ready.",
      buttons: ["Keep open", "Quit Orlume Games"],
    },
    {
      kind: "sign-out",
      playing: null,
      title: "Sign out of Orlume?",
      body: "You can sign in again whenever you’re ready.",
      buttons: ["Keep open", "Sign out"],
    },
    {
      kind: "sign-out",
      playing: "Skyward",
      title: "Sign out of Orlume?",
      body: "Skyward will close. Unsaved progress may be lost.",
      buttons: ["Keep open", "Sign out"],
    },
    {
      kind: "sign-out-everywhere",
      playing: null,
      title: "Sign out everywhere?",
      body: "Everyone signed in to your Orlume account, including you on this computer, will need to sign in again.",
      buttons: ["Cancel", "Sign out everywhere"],
    },
    {
      kind: "sign-out-everywhere",
      playing: "Skyward",
      title: "Sign out everywhere?",
      body: "Skyward will close. Unsaved progress may be lost. Everyone signed in to your Orlume account, including you on this computer, will need to sign in again.",
      buttons: ["Cancel", "Sign out everywhere"],
    },
  ];
  for (const test of cases) {
    it(`${test.kind} ${test.playing ? "while a game plays" : "with no game playing"}`, () => {
      const text = confirmationText(test.kind, test.playing);
      expect([text.title, text.body, text.cancel, text.confirm]).toEqual([test.title, test.body, ...test.buttons]);
    });
  }

  const game = (state: GameEntry["state"], title = "Skyward") => ({ id: "g", title, state }) as GameEntry;
  const playing: Array<{ why: string; games: GameEntry[]; name: string | null }> = [
    { why: "no games", games: [], name: null },
    { why: "an installed game is not playing", games: [game("installed")], name: null },
    { why: "a starting game plays", games: [game("installed", "Other"), game("starting")], name: "Skyward" },
    { why: "a running game plays", games: [game("running")], name: "Skyward" },
  ];
  for (const test of playing) {
    it(`the playing game: ${test.why}`, () => {
      expect(playingGame({ games: test.games })).toBe(test.name);
    });
  }
});

describe("update texts", () => {
  it("release notes end with the general line, or are only it", () => {
    expect(releaseNotes([])).toEqual(["A bunch of general improvements"]);
    expect(releaseNotes(["Faster downloads"])).toEqual(["Faster downloads", "And a bunch of general improvements"]);
  });

  const failures: Array<{ why: string; error: unknown; text: string; reconnect: boolean }> = [
    { why: "a running game as a code", error: "game_running", text: UPDATE_TEXTS.gameRunning, reconnect: false },
    {
      why: "a running game as a native error",
      error: new NativeError({
        command: "desktop_update",
        code: "game_running",
        message: "m",
        reason: "r",
        unexpected: false,
      }),
      text: UPDATE_TEXTS.gameRunning,
      reconnect: false,
    },
    { why: "any other refusal", error: "Update failed", text: UPDATE_TEXTS.installFailed, reconnect: true },
    {
      why: "a value that is not a failure text",
      error: { odd: true },
      text: UPDATE_TEXTS.installFailed,
      reconnect: true,
    },
  ];
  for (const test of failures) {
    it(`a refused restart: ${test.why}`, () => {
      expect(installFailure(test.error)).toMatchObject({ text: test.text, reconnect: test.reconnect });
    });
  }
});

describe("notices raised by other views", () => {
  const names: Array<{ names: string[]; text: string }> = [
    { names: ["Ada"], text: "Ada" },
    { names: ["Ada", "Bo"], text: "Ada and Bo" },
    { names: ["Ada", "Bo", "Cy"], text: "Ada, Bo and Cy" },
    { names: ["Ada", "Bo", "Cy", "Di"], text: "Ada, Bo, Cy and Di" },
  ];
  for (const test of names) {
    it(`invited players: ${test.names.length} name(s) read “${test.text}”`, () => {
      expect(joinNames(test.names)).toBe(test.text);
    });
  }

  it("the invited notice lives 4 s and a second success starts the time again", () => {
    vi.useFakeTimers();
    try {
      const notices = createPageNotices();
      notices.showInvited(["Ada"]);
      vi.advanceTimersByTime(3_000);
      notices.showInvited(["Ada", "Bo"]);
      vi.advanceTimersByTime(3_999);
      expect(notices.invited.get()).toBe("Invited Ada and Bo");
      vi.advanceTimersByTime(1);
      expect(notices.invited.get()).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it("the sparks notice belongs to a connected, signed-in owner", () => {
    expect(noticeOwner(true, 7, "player-ada")).toBe("7:player-ada");
    expect(noticeOwner(false, 7, "player-ada")).toBe("");
    expect(noticeOwner(true, 7, null)).toBe("");
  });
});

describe("the settings update check says one thing at a time", () => {
  const cases: Array<{
    why: string;
    record: UpdateRecord | null;
    check: UpdateCheckState;
    text: string | null;
    disabled: boolean;
  }> = [
    { why: "nothing before a check", record: null, check: "idle", text: null, disabled: false },
    { why: "checking", record: null, check: "checking", text: "Checking for updates…", disabled: true },
    { why: "up to date", record: null, check: "checked", text: "Orlume Games is up to date.", disabled: false },
    {
      why: "a failed check",
      record: null,
      check: "failed",
      text: "Orlume Games couldn’t check for updates. Try again later.",
      disabled: false,
    },
    {
      why: "a ready record outranks everything",
      record: record(),
      check: "checking",
      text: "Version 2.0.1 is ready. Restart Orlume Games to finish updating.",
      disabled: true,
    },
    {
      why: "a downloading record outranks the check and disables it",
      record: record({ phase: "downloading" }),
      check: "failed",
      text: "Downloading version 2.0.1…",
      disabled: true,
    },
    {
      why: "checking outranks a failed record",
      record: record({ phase: "failed" }),
      check: "checking",
      text: "Checking for updates…",
      disabled: true,
    },
    {
      why: "a failed record outranks a failed check",
      record: record({ phase: "failed" }),
      check: "failed",
      text: "Version 2.0.1 couldn’t download. Check again to retry.",
      disabled: false,
    },
  ];
  for (const test of cases) {
    it(test.why, () => {
      expect(updateCheckStatus(test.record, test.check)).toBe(test.text);
      expect(updateCheckDisabled(test.record, test.check)).toBe(test.disabled);
    });
  }

  it("the version line names a development build", () => {
    expect(versionLine("0.0.0")).toBe("Development build");
    expect(versionLine("1.4.2")).toBe("Version 1.4.2");
  });

  it("a check that returns a record hands it to the page; a failed one says so", async () => {
    const states: string[] = [];
    const offer = createUpdateOffer();
    const push = (state: UpdateCheckState) => states.push(state);
    await runUpdateCheck({ checkForAppUpdate: async () => ({ ...record(), version: "3.0.0" }) }, offer, push);
    expect(offer.record.get()?.version).toBe("3.0.0");
    await runUpdateCheck({ checkForAppUpdate: async () => Promise.reject("offline") }, offer, push);
    expect(states).toEqual(["checking", "checked", "checking", "failed"]);
  });
});
