import { describe, expect, it } from "vitest";
import { createIdeasState } from "../../src/views/ideas/ideas-state";
import { ideasOf } from "../../src/views/ideas/YourIdeas";
import {
  characters,
  countdown,
  DRAFT_KEY,
  keyKeeper,
  likesText,
  readDraft,
  statusLabel,
  storeDraft,
  titleFits,
  writeDraft,
} from "../../src/views/ideas/idea-rules";

const NOW = Date.UTC(2026, 11, 16, 12);
const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const claimLeft = (left: number, state = "active") => ({
  state,
  claimedAt: new Date(NOW - 3 * 24 * HOUR).toISOString(),
  deadlineAt: new Date(NOW + left).toISOString(),
});

describe("idea rules", () => {
  it("counts a claim down in days and hours, hours, or minutes taken upwards", () => {
    const cases: [string, ReturnType<typeof claimLeft>, string][] = [
      ["one day and no hours", claimLeft(24 * HOUR), "1 day left"],
      ["two days and an hour", claimLeft(49 * HOUR), "2 days 1 hour left"],
      ["five hours and change", claimLeft(5 * HOUR + 10 * MINUTE), "5 hours left"],
      ["fifty-nine seconds", claimLeft(59_000), "1 minute left"],
      ["ninety seconds", claimLeft(90_000), "2 minutes left"],
      ["a deadline just past", claimLeft(-1), "Lapsed"],
      ["an expired state with time ahead", claimLeft(HOUR, "expired"), "Lapsed"],
      ["a deadline that is not a date", { state: "active", claimedAt: "x", deadlineAt: "soon" }, "Lapsed"],
    ];
    for (const [why, claim, label] of cases) expect(countdown(claim, NOW).label, why).toBe(label);
    expect(countdown(claimLeft(3 * 24 * HOUR), NOW).fraction).toBeCloseTo(0.5);
  });

  it("labels status and likes, and measures titles in code points", () => {
    expect(statusLabel({ status: "made", madeCount: 2, activeClaimCount: 0 })).toBe("Made 2 times");
    expect(statusLabel({ status: "being_made", madeCount: 0, activeClaimCount: 1 })).toBe("Being made");
    expect(statusLabel({ status: "being_made", madeCount: 0, activeClaimCount: 3 })).toBe("Being made by 3 creators");
    expect(likesText(1)).toBe("1 like");
    expect(likesText(1234)).toBe("1,234 likes");
    const emoji = "😀".repeat(120);
    expect(characters(emoji)).toBe(120);
    expect(titleFits(emoji)).toBe(true);
    expect(titleFits(`${emoji}x`)).toBe(false);
    expect(titleFits("   ")).toBe(false);
    expect(titleFits("a\0b")).toBe(false);
  });

  it("reads a stored draft cut to its limits and forgets an empty one", () => {
    const storage = new Map<string, string>();
    const fake = {
      getItem: (key: string) => storage.get(key) ?? null,
      setItem: (key: string, value: string) => void storage.set(key, value),
      removeItem: (key: string) => void storage.delete(key),
    } as unknown as Storage;
    storage.set(
      DRAFT_KEY,
      JSON.stringify({ title: "t".repeat(130), body: "b", tags: ["A", 2, "B", "C", "D", "E", "F"] }),
    );
    expect(readDraft(fake)).toEqual({ title: "t".repeat(120), body: "b", tags: ["A", "B", "C", "D", "E"] });
    storage.set(DRAFT_KEY, "{not json");
    expect(readDraft(fake)).toEqual({ title: "", body: "", tags: [] });
    storeDraft({ title: "", body: "", tags: ["A"] }, fake);
    expect(storage.has(DRAFT_KEY)).toBe(false);
  });

  it("writes a handed-over draft cut to the post page's limits", () => {
    const storage = new Map<string, string>();
    const fake = { setItem: (k: string, v: string) => storage.set(k, v), removeItem: (k: string) => storage.delete(k) };
    writeDraft(
      { title: "t".repeat(130), pitch: "p", tags: ["A", "B", "C", "D", "E", "F"] },
      fake as unknown as Storage,
    );
    expect(JSON.parse(storage.get(DRAFT_KEY) ?? "")).toEqual({
      title: "t".repeat(120),
      body: "p",
      tags: ["A", "B", "C", "D", "E"],
    });
  });

  it("counts the drafts handed over in the ideas state of its own page root alone", () => {
    const first = createIdeasState();
    const second = createIdeasState();
    first.handOver({ title: "Lighthouse", pitch: "Keep the light on.", tags: [] });
    first.handOver({ title: "Lighthouse", pitch: "Keep the light on.", tags: [] });
    expect([first.handOvers.get(), second.handOvers.get()]).toEqual([2, 0]);
  });

  it("keeps a request key while the content is the same", () => {
    const keys = keyKeeper();
    const first = keys.keyFor("hello");
    expect(keys.keyFor("hello")).toBe(first);
    expect(keys.keyFor("hello!")).not.toBe(first);
  });

  it("splits the player's claims into Making and Past, each idea once, leaving out ideas shown before", () => {
    const idea = (id: string) => ({
      id,
      title: id,
      body: "",
      tags: [],
      likeCount: 0,
      author: null,
      createdAt: "",
      status: "open" as const,
      activeClaimCount: 0,
      madeCount: 0,
      commentCount: 0,
      images: [],
    });
    const claim = (state: string, left: number) => ({ state, deadlineAt: new Date(NOW + left).toISOString() });
    const items = [
      { idea: idea("a"), claim: claim("active", HOUR) },
      { idea: idea("b"), claim: claim("active", -1) },
      { idea: idea("a"), claim: claim("released", HOUR) },
      { idea: idea("c"), claim: claim("expired", HOUR) },
      { idea: idea("d"), claim: null },
    ];
    const ids = (ideas: { id: string }[]) => ideas.map((one) => one.id);
    expect(ids(ideasOf(items, "making", NOW))).toEqual(["a"]);
    expect(ids(ideasOf(items, "past", NOW))).toEqual(["b", "a", "c", "d"]);
    expect(ids(ideasOf(items, "past", NOW, [idea("b")]))).toEqual(["a", "c", "d"]);
    expect(ids(ideasOf(items, "likes", NOW))).toEqual(["a", "b", "c", "d"]);
  });
});
