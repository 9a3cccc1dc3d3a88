// The roadmap's fixed content: where the product is going, section by section.

import type { IllustrationName } from "../../design/illustrations";

export type RoadmapStatus = "Now" | "Planned" | "Available";

export interface RoadmapItem {
  readonly title: string;
  readonly description: string;
  readonly points: readonly string[];
  /** Halftone illustrations shown on the card, in order. */
  readonly art?: readonly IllustrationName[];
  /** Only the engine item links out, to the engine's website. */
  readonly engineLink?: true;
}

export interface RoadmapSection {
  readonly id: string;
  readonly status: RoadmapStatus;
  readonly label: string;
  readonly title: string;
  readonly description: string;
  readonly items: readonly RoadmapItem[];
}

export const ROADMAP_TITLE = "Orlume Games roadmap";
export const ROADMAP_LEAD =
  "Where Orlume is going and how we get there. Games and publishing come first. Profiles, collecting, and modding build on top; supported browser games are available today.";
export const ROADMAP_FOOTNOTE =
  "These are our priorities, not promised release dates. Now means active work. Planned features are not available yet.";

export const ROADMAP: readonly RoadmapSection[] = [
  {
    id: "platform",
    status: "Now",
    label: "Current focus",
    title: "Playing and publishing",
    description:
      "One place to find, buy and play games made with Orlume Engine, and to put your own in front of players.",
    items: [
      {
        title: "iOS, Android, Mac, and Windows",
        description: "The same library and account on every device you play on.",
        points: ["Desktop app for Mac and Windows", "Phone apps for iOS and Android", "Purchases follow your account"],
        art: ["mac", "windows", "android"],
      },
      {
        title: "Game discovery and your library",
        description: "A store that helps you find the next game, and a library that keeps the ones you have.",
        points: ["Home, tags and a discovery queue", "Installs, updates and cloud saves"],
        art: ["search", "library"],
      },
      {
        title: "Publishing for developers and studios",
        description: "Ship a game from the engine to the store without a separate storefront.",
        points: ["Store pages, builds and updates", "Private tests before launch", "Payouts for paid games"],
      },
      {
        title: "Creator Program and in-game items",
        description: "Creators earn from the items players buy inside their games.",
        points: ["Item shops paid with sparks", "Earnings shown per game"],
      },
    ],
  },
  {
    id: "social",
    status: "Planned",
    label: "Planned",
    title: "Profiles and achievements",
    description: "A profile that shows where you have played and what you have done there.",
    items: [
      {
        title: "Passports",
        description: "One profile across every Orlume game, with the games you love up front.",
        points: ["Pick what others see", "Share a link to your passport"],
        art: ["passport"],
      },
      {
        title: "Stamps, pins, and cards",
        description: "Small collectables earned by playing, kept in your passport.",
        points: ["A stamp for each game you play", "Pins and cards from events and jams"],
      },
      {
        title: "Cross-game achievements",
        description: "Goals that span several games, set by the studios that make them.",
        points: ["Shared goals across a studio’s games", "Progress kept with your account"],
      },
    ],
  },
  {
    id: "modding-and-web",
    status: "Planned",
    label: "Planned",
    title: "Modding and game sales",
    description: "Changing the games you play, and buying games outright.",
    items: [
      {
        title: "Modding Orlume-made games",
        description: "Remix a game with your coding agent and share the result.",
        points: ["Mods listed beside each game", "Credit to the original creators"],
      },
      {
        title: "Paid game sales",
        description: "Buy a game once and keep it in your library on every device.",
        points: ["Prices set by developers", "Refunds under clear rules"],
      },
    ],
  },
  {
    id: "browser-play",
    status: "Available",
    label: "Available today",
    title: "Browser play",
    description: "Supported web games run straight from the store, with nothing to install.",
    items: [
      {
        title: "Play browser games on Orlume",
        description: "Open a supported web game and play in its own window.",
        points: ["No download, no install", "Your progress stays with your account"],
        art: ["browser"],
      },
    ],
  },
  {
    id: "build",
    status: "Available",
    label: "Available today",
    title: "Build with Orlume Engine",
    description: "The engine every game here is made with, open to people and their agents.",
    items: [
      {
        title: "Orlume Engine",
        description: "Describe a game and build it with the AI game engine, then publish it here.",
        points: ["Start from a prompt or a template", "Publish to the store when it is ready"],
        engineLink: true,
      },
    ],
  },
];

/** An item's number among all items of all sections, from "01". */
export function itemNumber(sectionIndex: number, itemIndex: number): string {
  const before = ROADMAP.slice(0, sectionIndex).reduce((count, section) => count + section.items.length, 0);
  return String(before + itemIndex + 1).padStart(2, "0");
}

/** Every status but "Planned" is drawn live. */
export const isLive = (status: RoadmapStatus) => status !== "Planned";
