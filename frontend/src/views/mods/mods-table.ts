// The mods shipped with the page, in display order (the first is featured), and their details. Mods
// combine games the player already owns; "quillmere" is the one whose installer the desktop drives.

export interface Mod {
  readonly slug: string;
  readonly title: string;
  readonly games: readonly string[];
  readonly tags: readonly string[];
  readonly tagline: string;
  readonly creator: { readonly handle: string };
  readonly sourceUrl: string;
  readonly image: string;
  readonly needs: readonly string[];
  readonly multiplayer?: string;
}

export interface ModDetails {
  readonly overview: string;
  readonly features: readonly string[];
  readonly headsUp: readonly string[];
  readonly latestRelease: { readonly tag: string; readonly date: string } | null;
  readonly license: string;
}

export const MODDABLE_GAME = "quillmere";

export const MODS: readonly Mod[] = [
  {
    slug: "quillmere",
    title: "QuillMere",
    games: ["Team Fortress 2", "Source SDK Base 2013 Multiplayer"],
    tags: ["Action", "Shooter"],
    tagline: "A hand-drawn arena where every class writes its own rules.",
    creator: { handle: "inkwell" },
    sourceUrl: "https://github.com/inkwell/quillmere",
    image: "/mods/quillmere.png",
    needs: ["Team Fortress 2 (free on Steam)", "Source SDK Base 2013 Multiplayer (free on Steam)", "A Windows PC"],
    multiplayer: "Up to 24 players on community servers",
  },
  {
    slug: "lantern-tide",
    title: "Lantern Tide",
    games: ["Lantern Circuit", "Drifting Tide"],
    tags: ["Puzzle", "Adventure"],
    tagline: "Carry the lantern circuits out to sea and light the drowned towns.",
    creator: { handle: "harbourlight" },
    sourceUrl: "https://github.com/harbourlight/lantern-tide",
    image: "/mods/lantern-tide.jpg",
    needs: ["Lantern Circuit", "Drifting Tide", "A Windows PC"],
  },
  {
    slug: "meadow-keeper",
    title: "Meadow Keeper",
    games: ["Hollow Meadow", "Wild Keeper", "Sunken Garden"],
    tags: ["Simulation", "Cozy"],
    tagline: "Tend three worlds from one garden gate.",
    creator: { handle: "mossfolk" },
    sourceUrl: "https://github.com/mossfolk/meadow-keeper",
    image: "/mods/meadow-keeper.jpg",
    needs: ["Hollow Meadow", "Wild Keeper", "Sunken Garden", "A Windows PC"],
    multiplayer: "Two players on one PC",
  },
  {
    slug: "copper-circuit",
    title: "Copper Circuit",
    games: ["Copper Harbor", "Lantern Circuit"],
    tags: ["Strategy"],
    tagline: "Wire the harbour cranes into a city-sized puzzle.",
    creator: { handle: "gearwright" },
    sourceUrl: "https://github.com/gearwright/copper-circuit",
    image: "/mods/copper-circuit.jpg",
    needs: ["Copper Harbor", "Lantern Circuit", "A Windows PC"],
  },
];

export const MOD_DETAILS: Readonly<Record<string, ModDetails>> = {
  quillmere: {
    overview: "QuillMere turns the classic arena shooter into an ink-and-paper world with new maps and class rules.",
    features: ["Six hand-drawn arenas", "Class rules you can vote on", "Works with community servers"],
    headsUp: ["Runs with anti-cheat servers off: play on community servers only."],
    latestRelease: { tag: "v2.4.1", date: "2026-11-02" },
    license: "MIT",
  },
  "lantern-tide": {
    overview: "The circuits of Lantern Circuit, rebuilt as tides you route between islands.",
    features: ["Twelve island puzzles", "A new lantern ship"],
    headsUp: [],
    latestRelease: { tag: "v1.1.0", date: "2026-09-14" },
    license: "GPL-3.0",
  },
  "meadow-keeper": {
    overview: "One garden gate opens onto three games' worlds; what you grow in one feeds the others.",
    features: ["Shared seasons", "Three linked gardens", "Local co-op"],
    headsUp: ["Replaces the save folders of all three games: back them up first."],
    latestRelease: null,
    license: "MIT",
  },
  "copper-circuit": {
    overview: "Copper Harbor's cranes, wired with Lantern Circuit's logic pieces.",
    features: ["A city-sized puzzle board", "Sandbox mode"],
    headsUp: [],
    latestRelease: { tag: "v0.3.0", date: "2026-10-20" },
    license: "Apache-2.0",
  },
};
