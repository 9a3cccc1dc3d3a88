import { describe, expect, it } from "vitest";
import { failureText, primaryButton, shouldAutoPlay, UNREACHABLE } from "../../src/views/mods/installer-rules";
import type { InstallerState, Phase } from "../../src/native/mod-records";
import { modSlugOf } from "../../src/kit/game-rules";
import { modCard, relatedMods, requiresText } from "../../src/views/mods/mod-rules";
import { MODS, type Mod } from "../../src/views/mods/mods-table";

const state = (phase: Phase, removable = false): InstallerState => ({
  phase,
  version: "2.4.1",
  folder: null,
  message: "",
  missing: [],
  removable,
});

describe("the installer dialog's primary button", () => {
  it.each([
    ["play", "installed", null, "Play again"],
    ["play", "ready", null, "Install and play"],
    ["play", "needs_prerequisites", null, "Continue"],
    ["play", "failed", null, "Continue"],
    ["play", "installed", "QuillMere could not be reached. Try again.", "Continue"],
    ["play", "checking", null, null],
    ["play", "running", null, null],
    ["play", "unavailable", null, null],
    // No phase at all: the first read failed, or has not answered yet.
    ["play", null, "QuillMere refused the request.", "Continue"],
    ["play", null, null, null],
    ["uninstall", null, "QuillMere refused the request.", null],
  ] as const)("for %s in %s with error %s reads %s", (purpose, phase, error, label) => {
    expect(primaryButton(purpose, phase === null ? null : state(phase), error)?.label ?? null).toBe(label);
  });

  it("offers Uninstall only when the installation may be removed", () => {
    expect(primaryButton("uninstall", state("installed", true), null)?.action).toEqual({ kind: "remove" });
    expect(primaryButton("uninstall", state("ready", false), null)).toBeNull();
  });

  it("starts the game once, only when installed, idle and without an error", () => {
    expect(shouldAutoPlay("play", state("installed"), null, false, false)).toBe(true);
    expect(shouldAutoPlay("play", state("installed"), null, false, true)).toBe(false);
    expect(shouldAutoPlay("play", state("installed"), null, true, false)).toBe(false);
    expect(shouldAutoPlay("play", state("installed"), "x", false, false)).toBe(false);
    expect(shouldAutoPlay("uninstall", state("installed"), null, false, false)).toBe(false);
  });

  it("shows a failure's message, else the fixed sentence", () => {
    expect(failureText(new Error("QuillMere refused the request."))).toBe("QuillMere refused the request.");
    expect(failureText(new Error(""))).toBe(UNREACHABLE);
    expect(failureText(undefined)).toBe(UNREACHABLE);
  });
});

describe("mods among games", () => {
  const mod = (slug: string, games: string[], multiplayer?: string): Mod => ({
    slug,
    title: slug,
    games,
    tags: ["Puzzle"],
    tagline: `${slug} tagline`,
    creator: { handle: "someone" },
    sourceUrl: "https://github.com/someone/x",
    image: `/mods/${slug}.svg`,
    needs: [],
    ...(multiplayer ? { multiplayer } : {}),
  });

  it("makes a game-like card named by the mod's slug", () => {
    const featured = MODS[0] as Mod;
    const card = modCard(featured);
    expect(card).toMatchObject({
      id: "mod:quillmere",
      slug: null,
      subtitle: "Team Fortress 2 × Source SDK Base 2013 Multiplayer",
      platforms: ["windows"],
      accessModel: "free",
      price: null,
      publishedAt: "2026-11-02",
    });
    expect(card.tags).toEqual(["Action", "Shooter", "Multiplayer"]);
    expect(modCard(mod("unlisted", ["A", "B"])).description).toBe("unlisted tagline");
    expect(modSlugOf("mod:quillmere")).toBe("quillmere");
    expect(modSlugOf("game_001")).toBeNull();
  });

  it("lists related mods sharing a game first, then the rest, at most four", () => {
    const table = [
      mod("a", ["X", "Y"]),
      mod("b", ["Z"]),
      mod("c", ["Y"]),
      mod("d", ["W"]),
      mod("e", ["X"]),
      mod("f", ["V"]),
    ];
    expect(relatedMods(table[0] as Mod, table).map((m) => m.slug)).toEqual(["c", "e", "b", "d"]);
  });

  it("ends the requirement with 'both' for two games and 'them' for more", () => {
    expect(requiresText(["A", "B"])).toBe("A, B. Free if you own both.");
    expect(requiresText(["A", "B", "C"])).toBe("A, B, C. Free if you own them.");
  });
});
