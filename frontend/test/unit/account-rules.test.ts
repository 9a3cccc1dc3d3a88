// The account area's rules (referral progress and allowance, the preferences form, the idea e-mail
// switch's keys), and the stand-in daemon's demo records held against the page's declared types.

import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { allowanceText, progressText, referralProgress } from "../../src/views/account/referral-rules";
import {
  afterReload,
  choiceKey,
  languageChoices,
  SAVED,
  UNCONFIRMED,
} from "../../src/views/settings/preferences-rules";
import { declaredRecordProblems } from "./declared-records";

describe("referral progress", () => {
  it.each([
    {
      why: "a goal of 50 draws 20 segments",
      count: 10,
      goal: 50,
      state: "locked",
      want: { joined: 10, segments: 20, filled: 4 },
    },
    {
      why: "a goal of 0 draws 1 segment",
      count: 0,
      goal: 0,
      state: "locked",
      want: { joined: 0, segments: 1, filled: 1 },
    },
    {
      why: "3 of 10 locked fills 3",
      count: 3,
      goal: 10,
      state: "locked",
      want: { joined: 3, segments: 10, filled: 3 },
    },
    {
      why: "a stamp on its way fills all",
      count: 9,
      goal: 10,
      state: "pending",
      want: { joined: 9, segments: 10, filled: 10 },
    },
    {
      why: "more friends than the goal count as the goal",
      count: 12,
      goal: 10,
      state: "earned",
      want: { joined: 10, segments: 10, filled: 10 },
    },
  ] as const)("$why", ({ count, goal, state, want }) => {
    expect(referralProgress({ referredCount: count, goal, stamp: { state, itemId: null } })).toEqual(want);
  });

  it("counts friends and invitations with their nouns", () => {
    expect(progressText({ referredCount: 1, goal: 1 })).toBe("1 of 1 friend joined");
    expect(progressText({ referredCount: 3, goal: 10 })).toBe("3 of 10 friends joined");
    expect(allowanceText(1)).toBe("1 invitation left today.");
    expect(allowanceText(0)).toBe("No invitations left today. You can send more tomorrow.");
  });
});

describe("the preferences form", () => {
  it("adds an account's own language at the end, labelled by its code", () => {
    expect(languageChoices("fr").at(-1)).toEqual(["fr", "fr"]);
    expect(languageChoices("fr")).toHaveLength(6);
    expect(languageChoices("da")).toHaveLength(5);
  });

  it.each([
    { why: "a failure whose reload shows the choice was stored", code: "unavailable", reloaded: "da", want: SAVED },
    {
      why: "a conflict never reads as saved",
      code: "version_conflict",
      reloaded: "da",
      want: "Your preferences changed on another device. We reloaded them — review and save again.",
    },
    { why: "a failure whose reload shows the old values", code: "unavailable", reloaded: "en", want: UNCONFIRMED },
  ])("$why", ({ code, reloaded, want }) => {
    expect(afterReload(code, { language: "da", contentRegion: "" }, { language: reloaded, contentRegion: "" })).toBe(
      want,
    );
  });

  it("reuses the unfinished attempt's key for the same value and makes a new one otherwise", () => {
    let count = 0;
    const fresh = () => `key-${++count}`;
    const first = choiceKey(true, null, fresh);
    expect(choiceKey(true, first, fresh)).toBe(first);
    expect(choiceKey(false, first, fresh).key).not.toBe(first.key);
  });
});

describe("the demo daemon's account records", () => {
  const DATA = join(import.meta.dirname, "..", "..", "..", "stand-in-daemon", "data");
  const firstState = (file: string) => JSON.parse(readFileSync(join(DATA, file), "utf8")).states[0];
  it.each([
    { file: "settings.json", member: "reply", name: "StoredPreferences" },
    { file: "passport.json", member: "passport", name: "PassportPage" },
    { file: "referrals.json", member: "referrals", name: "ReferralSnapshot" },
  ])("$file holds as $name", ({ file, member, name }) => {
    expect(declaredRecordProblems(firstState(file)[member], name)).toEqual([]);
  });
});
