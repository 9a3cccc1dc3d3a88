import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { OnboardingSnapshot } from "../../src/native/records";
import { checkBirthday, localDateText } from "../../src/views/account/birthday";
import { createAccountSurface, type GateClient } from "../../src/views/account/account-surface";
import { createNotificationOffer, storedAskedFlag, type AskedFlag } from "../../src/views/account/notification-offer";
import { gateView, isOnboarded, onboardingStep, retryDelay } from "../../src/views/account/onboarding";
import { createOnboardingGate, type GateHooks } from "../../src/views/account/onboarding-gate";
import { canContinue, initialDisplayName, isValidHandle } from "../../src/views/account/profile";
import { makeClient, settle } from "./support";

const PLAYER = "player-ada";

function snapshot(
  fields: {
    ageBand?: OnboardingSnapshot["ageBand"];
    needsProfileSetup?: boolean;
    version?: number;
    userId?: string;
  } = {},
): OnboardingSnapshot {
  return {
    userId: fields.userId ?? PLAYER,
    profile: {
      handle: null,
      displayName: "Player",
      version: fields.version ?? 1,
      needsProfileSetup: fields.needsProfileSetup ?? true,
    },
    ageBand: fields.ageBand ?? null,
  };
}
const ONBOARDED = snapshot({ ageBand: "adult", needsProfileSetup: false });

describe("the birthday form", () => {
  const today = new Date(2026, 2, 1, 10, 0, 0);
  const cases: Array<{
    why: string;
    day: string;
    month: string;
    year: string;
    check: ReturnType<typeof checkBirthday>;
  }> = [
    {
      why: "a real date is sent with two-digit month and day",
      day: "9",
      month: "3",
      year: "2008",
      check: { kind: "valid", date: "2008-03-09" },
    },
    {
      why: "29 February 2024 exists",
      day: "29",
      month: "02",
      year: "2024",
      check: { kind: "valid", date: "2024-02-29" },
    },
    {
      why: "29 February 2023 does not",
      day: "29",
      month: "2",
      year: "2023",
      check: { kind: "error", error: "Enter a valid date." },
    },
    {
      why: "a 31st of April does not",
      day: "31",
      month: "4",
      year: "2000",
      check: { kind: "error", error: "Enter a valid date." },
    },
    {
      why: "month 13 does not",
      day: "1",
      month: "13",
      year: "2000",
      check: { kind: "error", error: "Enter a valid date." },
    },
    {
      why: "day 0 does not",
      day: "0",
      month: "1",
      year: "2000",
      check: { kind: "error", error: "Enter a valid date." },
    },
    {
      why: "year 0 does not",
      day: "1",
      month: "1",
      year: "0000",
      check: { kind: "error", error: "Enter a valid date." },
    },
    {
      why: "today is not in the future",
      day: "1",
      month: "3",
      year: "2026",
      check: { kind: "valid", date: "2026-03-01" },
    },
    {
      why: "tomorrow is",
      day: "2",
      month: "3",
      year: "2026",
      check: { kind: "error", error: "Your birthday can’t be in the future." },
    },
    { why: "a three-digit year is not complete", day: "1", month: "1", year: "199", check: { kind: "incomplete" } },
    { why: "an empty day is not complete", day: "", month: "1", year: "1990", check: { kind: "incomplete" } },
    { why: "an empty month is not complete", day: "1", month: "", year: "1990", check: { kind: "incomplete" } },
  ];
  it.each(cases)("$why", ({ day, month, year, check }) => {
    expect(checkBirthday({ day, month, year }, today)).toEqual(check);
  });

  it("compares with the local calendar date", () => {
    expect(localDateText(new Date(2026, 0, 5, 23, 59))).toBe("2026-01-05");
  });
});

describe("the profile form", () => {
  it("starts with the daemon's display name, but not with its placeholder “Player”", () => {
    expect(initialDisplayName({ displayName: "Ada" })).toBe("Ada");
    expect(initialDisplayName({ displayName: "Player" })).toBe("");
  });

  const handles: Array<[handle: string, valid: boolean, why: string]> = [
    ["ada_99", true, "letters, digits and an underscore"],
    ["Ada", true, "three letters, upper case allowed"],
    ["9lives", false, "starts with a digit"],
    ["_ada", false, "starts with an underscore"],
    ["ab", false, "too short"],
    ["a".repeat(24), true, "24 characters"],
    ["a".repeat(25), false, "25 characters"],
    ["ada-b", false, "a hyphen"],
    ["adé", false, "a letter outside ASCII"],
  ];
  it.each(handles)("%j is %s: %s", (handle, valid) => {
    expect(isValidHandle(handle)).toBe(valid);
  });

  it("offers “Continue” once a trimmed name and a handle are typed, and not while saving", () => {
    expect(canContinue({ busy: false, displayName: " Ada ", handle: "x" })).toBe(true);
    expect(canContinue({ busy: false, displayName: "   ", handle: "ada" })).toBe(false);
    expect(canContinue({ busy: false, displayName: "Ada", handle: "" })).toBe(false);
    expect(canContinue({ busy: true, displayName: "Ada", handle: "ada" })).toBe(false);
  });
});

describe("the onboarding steps", () => {
  const cases: Array<{ why: string; snapshot: OnboardingSnapshot; step: string; onboarded: boolean }> = [
    { why: "no birthday asks for it", snapshot: snapshot(), step: "birthday", onboarded: false },
    {
      why: "no birthday comes first even with a profile",
      snapshot: snapshot({ needsProfileSetup: false }),
      step: "birthday",
      onboarded: false,
    },
    {
      why: "a birthday but no profile asks for the profile",
      snapshot: snapshot({ ageBand: "teen" }),
      step: "profile",
      onboarded: false,
    },
    { why: "both make the account onboarded", snapshot: ONBOARDED, step: "profile", onboarded: true },
  ];
  it.each(cases)("$why", ({ snapshot: given, step, onboarded }) => {
    expect(onboardingStep(given)).toBe(step);
    expect(isOnboarded(given)).toBe(onboarded);
  });

  const views: Array<{ why: string; inputs: Parameters<typeof gateView>[0]; view: string }> = [
    {
      why: "not checking shows the pages",
      inputs: { checking: false, snapshot: null, readFailed: true },
      view: "pages",
    },
    {
      why: "the first read shows the screen",
      inputs: { checking: true, snapshot: null, readFailed: false },
      view: "onboarding",
    },
    {
      why: "a failed first read shows the pages with the notice",
      inputs: { checking: true, snapshot: null, readFailed: true },
      view: "pages_with_check_notice",
    },
    {
      why: "a snapshot to complete shows the screen",
      inputs: { checking: true, snapshot: snapshot(), readFailed: true },
      view: "onboarding",
    },
    {
      why: "an onboarded snapshot shows the pages",
      inputs: { checking: true, snapshot: ONBOARDED, readFailed: false },
      view: "pages",
    },
  ];
  it.each(views)("$why", ({ inputs, view }) => {
    expect(gateView(inputs)).toBe(view);
  });

  it("waits 5 s before the first background read, doubling up to 120 s", () => {
    expect([0, 1, 2, 3, 4, 5, 6, 20].map(retryDelay)).toEqual([
      5_000, 10_000, 20_000, 40_000, 80_000, 120_000, 120_000, 120_000,
    ]);
  });
});

/** A gate for PLAYER over the fake native side, with the commands written ahead of it held. */
async function gateOnFake() {
  const { client, native, reports } = makeClient({ withCommandsNotYetBuilt: true });
  const events: string[] = [];
  const hooks: GateHooks = {
    onboarding: (action) => client.onboarding(PLAYER, action),
    signOut: () => client.signOut(),
    onboarded: () => events.push("onboarded"),
    completed: () => events.push("completed"),
  };
  const gate = createOnboardingGate(hooks);
  const actions = () => native.callsOf("desktop_onboarding").map((call) => (call.args.action as { kind: string }).kind);
  return { gate, native, events, actions, reports };
}

describe("the onboarding gate", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("reads again in the background after 5, 10, 20, 40, 80, 120 and 120 s while every read fails", async () => {
    const { gate, native, actions } = await gateOnFake();
    native.reject("desktop_onboarding", "unavailable");
    gate.read();
    await vi.advanceTimersByTimeAsync(0);
    expect(gate.state.get()).toMatchObject({ snapshot: null, readFailed: true, running: false });
    for (const wait of [5_000, 10_000, 20_000, 40_000, 80_000, 120_000, 120_000]) {
      const before = actions().length;
      await vi.advanceTimersByTimeAsync(wait - 1);
      expect(actions().length, `nothing before ${wait} ms`).toBe(before);
      await vi.advanceTimersByTimeAsync(1);
      expect(actions().length, `a read after ${wait} ms`).toBe(before + 1);
    }
    gate.dispose();
    await vi.advanceTimersByTimeAsync(600_000);
    expect(actions()).toHaveLength(8);
  });

  it("stops reading in the background once a snapshot is known, and a manual read takes the place of the waiting one", async () => {
    const { gate, native, actions } = await gateOnFake();
    native.rejectOnce("desktop_onboarding", "unavailable").rejectOnce("desktop_onboarding", "unavailable");
    native.reply("desktop_onboarding", snapshot());
    gate.read();
    await vi.advanceTimersByTimeAsync(1_000);
    gate.read();
    await vi.advanceTimersByTimeAsync(0);
    expect(actions()).toHaveLength(2);
    // The manual read failed too: the next background read waits the next step of the doubling.
    await vi.advanceTimersByTimeAsync(9_999);
    expect(actions()).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(gate.state.get()).toMatchObject({ snapshot: snapshot(), readFailed: false, error: null });
    await vi.advanceTimersByTimeAsync(600_000);
    expect(actions()).toHaveLength(3);
  });

  it("re-reads quietly after a failed save, keeping the save's text beside the fresh snapshot", async () => {
    const { gate, native, actions, events } = await gateOnFake();
    const fresh = snapshot({ ageBand: "adult", version: 2 });
    native.replyOnce("desktop_onboarding", snapshot({ ageBand: "adult" }));
    native.rejectOnce("desktop_onboarding", "handle_locked");
    native.replyOnce("desktop_onboarding", fresh);
    gate.read();
    await vi.advanceTimersByTimeAsync(0);
    gate.setupProfile("Ada", "ada", 1);
    await vi.advanceTimersByTimeAsync(0);
    expect(actions()).toEqual(["read", "setup_profile", "read"]);
    expect(gate.state.get()).toEqual({
      snapshot: fresh,
      running: false,
      readFailed: false,
      error: "Your handle was already saved. We’ve refreshed your profile.",
    });
    expect(events).toEqual([]);
  });

  it("records the completion only when a save leaves the account onboarded", async () => {
    const { gate, native, events } = await gateOnFake();
    native.replyOnce("desktop_onboarding", ONBOARDED);
    gate.read();
    await vi.advanceTimersByTimeAsync(0);
    expect(events).toEqual(["onboarded"]);

    const second = await gateOnFake();
    second.native
      .replyOnce("desktop_onboarding", snapshot({ ageBand: "adult" }))
      .replyOnce("desktop_onboarding", ONBOARDED);
    second.gate.read();
    await vi.advanceTimersByTimeAsync(0);
    second.gate.setupProfile("Ada", "ada", 1);
    await vi.advanceTimersByTimeAsync(0);
    expect(second.events).toEqual(["completed", "onboarded"]);
    expect(second.native.callsOf("desktop_onboarding").at(-1)?.args).toEqual({
      playerId: PLAYER,
      action: { kind: "setup_profile", handle: "ada", displayName: "Ada", expectedVersion: 1 },
    });
  });

  it("runs one call at a time and drops a result that arrives after it was disposed", async () => {
    const { gate, native, actions } = await gateOnFake();
    const held = native.hold("desktop_onboarding");
    gate.read();
    gate.saveBirthday("2000-01-01");
    gate.read();
    await vi.advanceTimersByTimeAsync(0);
    expect(actions()).toEqual(["read"]);
    expect(gate.state.get().running).toBe(true);
    gate.dispose();
    (await held).resolve(ONBOARDED);
    await vi.advanceTimersByTimeAsync(0);
    expect(gate.state.get()).toMatchObject({ snapshot: null, running: true });
  });

  it("refuses a snapshot of another player as “sign in required”", async () => {
    const { gate, native } = await gateOnFake();
    native.reply("desktop_onboarding", snapshot({ userId: "player-bo" }));
    gate.read();
    await vi.advanceTimersByTimeAsync(0);
    expect(gate.state.get()).toMatchObject({
      snapshot: null,
      readFailed: true,
      error: "Your session has ended. Sign out, then sign in again.",
    });
    gate.dispose();
  });

  it("shows the sign-out failure and lets the screen act again", async () => {
    const { gate, native } = await gateOnFake();
    native.reject("desktop_sign_out", "unavailable");
    gate.signOut();
    expect(gate.state.get().running).toBe(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(gate.state.get()).toMatchObject({ running: false, error: "Sign-out could not finish. Please try again." });
    gate.dispose();
  });
});

describe("the players found onboarded", () => {
  // The desktop application counts a sign-in's analytics only once the page read that sign-in's
  // onboarding: a player who comes back after another one must be read again.
  it("keeps only the player last found onboarded, so A after B is read again", async () => {
    const reads: string[] = [];
    const client = {
      onboarding: async (player: string) => {
        reads.push(player);
        return snapshot({ ageBand: "adult", needsProfileSetup: false, userId: player });
      },
      signOut: async () => null,
      desktopPreferences: async () => null,
    } as unknown as GateClient;
    const surface = createAccountSurface(client);
    for (const player of ["player-a", "player-b"]) {
      const stop = surface.check(player);
      await settle();
      stop();
    }
    expect(reads).toEqual(["player-a", "player-b"]);
    expect([...surface.onboarded.get()]).toEqual(["player-b"]);
  });
});

describe("the client's onboarding operation", () => {
  it("refuses a reply without a profile as a protocol fault, reported once", async () => {
    const { client, native, reports } = makeClient({ withCommandsNotYetBuilt: true });
    native.replyMalformed("desktop_onboarding", { userId: PLAYER, profile: null, ageBand: null });
    await expect(client.onboarding(PLAYER, { kind: "read" })).rejects.toMatchObject({ code: "invalid_response" });
    expect(reports.map((report) => report.code)).toEqual(["invalid_response"]);
  });

  it("passes a daemon problem on as its code", async () => {
    const { client, native } = makeClient({ withCommandsNotYetBuilt: true });
    native.reject("desktop_onboarding", "handle_taken");
    await expect(client.onboarding(PLAYER, { kind: "read" })).rejects.toMatchObject({ code: "handle_taken" });
  });
});

describe("the notification offer", () => {
  function offerOnFake(asked: AskedFlag, preferences: { notifications: boolean } | Error) {
    const { client, native } = makeClient({ withCommandsNotYetBuilt: true });
    if (preferences instanceof Error) native.rejectOnce("desktop_preferences", preferences.message);
    else native.replyOnce("desktop_preferences", { openAtLogin: false, ...preferences });
    let flag = asked;
    const errors: string[] = [];
    const offer = createNotificationOffer({
      askedFlag: () => flag,
      markAsked: () => void (flag = "asked"),
      preferences: (changes) => client.desktopPreferences(changes),
      showError: (text) => errors.push(text),
    });
    const changes = () => native.callsOf("desktop_preferences").map((call) => call.args.changes);
    return { offer, native, errors, changes, flag: () => flag };
  }

  it("is never made once asked: nothing is read", async () => {
    const { offer, changes } = offerOnFake("asked", { notifications: false });
    expect(offer.state.get()).toBe("finished");
    offer.start();
    await settle();
    expect(changes()).toEqual([]);
  });

  it("with notifications already on, finishes without storing the flag", async () => {
    const { offer, changes, flag } = offerOnFake("not_asked", { notifications: true });
    offer.start();
    await settle();
    expect([offer.state.get(), flag(), changes()]).toEqual(["finished", "not_asked", [null]]);
  });

  it("finishes when the preferences cannot be read", async () => {
    const { offer } = offerOnFake("not_asked", new Error("Preferences are unavailable."));
    offer.start();
    await settle();
    expect(offer.state.get()).toBe("finished");
  });

  it("turns notifications on, storing the flag first", async () => {
    const { offer, native, changes, flag } = offerOnFake("not_asked", { notifications: false });
    offer.start();
    await settle();
    expect(offer.state.get()).toBe("offered");
    native.reply("desktop_preferences", { openAtLogin: false, notifications: true });
    offer.turnOn();
    expect([offer.state.get(), flag()]).toEqual(["turning_on", "asked"]);
    await settle();
    expect([offer.state.get(), changes()]).toEqual(["finished", [null, { notifications: true }]]);
  });

  it("says why notifications could not be turned on", async () => {
    const { offer, native, errors } = offerOnFake("not_asked", { notifications: false });
    offer.start();
    await settle();
    native.reject("desktop_preferences", "Notifications are blocked for Orlume Games.");
    offer.turnOn();
    await settle();
    expect(offer.state.get()).toBe("finished");
    expect(errors).toEqual(["Couldn’t turn on notifications: Notifications are blocked for Orlume Games."]);
  });

  it("“Not now” stores the flag and changes nothing", async () => {
    const { offer, changes, flag } = offerOnFake("not_asked", { notifications: false });
    offer.start();
    await settle();
    offer.notNow();
    expect([offer.state.get(), flag(), changes()]).toEqual(["finished", "asked", [null]]);
  });

  it("reads the stored flag, and a storage that throws as asked", () => {
    const storage = (value: string | null) => () => ({ getItem: () => value }) as unknown as Storage;
    expect(storedAskedFlag(storage("1"))).toBe("asked");
    expect(storedAskedFlag(storage(null))).toBe("not_asked");
    expect(
      storedAskedFlag(() => {
        throw new Error("SecurityError");
      }),
    ).toBe("asked");
  });
});
