// The press and brand pages' fixed content. Addresses shown here are the product's own; the links
// behind them are named website destinations, turned into addresses by the native side.

import type { WebsiteDestination } from "../../native/records";

export const STORE_ADDRESS = "orlume.games/games";
export const ENGINE_ADDRESS = "engine.orlume.games";
export const PRESS_ADDRESS = "press@orlume.games";

export const BOILERPLATE =
  "Orlume Games is the store for games made with Orlume Engine, the AI game engine for people and agents.";
export const KIT_SIZE = "2.7 MB";

/** The destinations a press fact may link to; any other fact shows its value as plain text. */
const FACT_DESTINATIONS = ["games", "orlume_engine", "press_email"] as const;

export interface PressFact {
  readonly label: string;
  readonly value: string;
  readonly link: string | null;
}

export const PRESS_FACTS: readonly PressFact[] = [
  { label: "Store", value: STORE_ADDRESS, link: "games" },
  { label: "Engine", value: `Orlume Engine, ${ENGINE_ADDRESS}`, link: "orlume_engine" },
  { label: "Contact", value: PRESS_ADDRESS, link: "press_email" },
];

export function factDestination(fact: PressFact): (typeof FACT_DESTINATIONS)[number] | null {
  return FACT_DESTINATIONS.find((destination) => destination === fact.link) ?? null;
}

export type Tone = "dark" | "light" | "page";

export interface LogoCard {
  readonly title: string;
  readonly text: string;
  readonly tone: Tone;
  readonly preview: "white" | "black" | "sun";
  readonly files: readonly { readonly label: string; readonly path: string }[];
}

export const LOGO_CARDS: readonly LogoCard[] = [
  {
    title: "White wordmark",
    text: "For dark backgrounds.",
    tone: "dark",
    preview: "white",
    files: [
      { label: "SVG", path: "/brand/orlume-games-logo-white.svg" },
      { label: "PNG", path: "/brand/orlume-games-logo-white.png" },
    ],
  },
  {
    title: "Black wordmark",
    text: "For light backgrounds.",
    tone: "light",
    preview: "black",
    files: [
      { label: "SVG", path: "/brand/orlume-games-logo-black.svg" },
      { label: "PNG", path: "/brand/orlume-games-logo-black.png" },
    ],
  },
  {
    title: "Sun",
    text: "The mark on its own, for small spaces and app icons.",
    tone: "page",
    preview: "sun",
    files: [
      { label: "SVG", path: "/brand/orlume-games-mark.svg" },
      { label: "PNG", path: "/brand/orlume-games-mark-2048.png" },
    ],
  },
];

export const COLORS: readonly { readonly name: string; readonly hex: string; readonly use: string }[] = [
  { name: "Ink", hex: "#1d1d1f", use: "Type and buttons." },
  { name: "White", hex: "#ffffff", use: "Pages and type on dark." },
  { name: "Orlume blue", hex: "#1a5fd0", use: "Play, buy and links only." },
];

export const TYPE_FAMILIES: readonly { readonly family: string; readonly text: string; readonly mono: boolean }[] = [
  { family: "Geist", text: "Headlines in Bold, text in Regular.", mono: false },
  { family: "Geist Mono", text: "Code and numbers.", mono: true },
];

export interface BrandImage {
  readonly title: string;
  readonly file: string;
  readonly folder: "banners" | "share-images";
  readonly width: number;
  readonly height: number;
}

export const BRAND_IMAGES: readonly BrandImage[] = [
  { title: "X header", file: "orlume-games-x-header.jpg", folder: "banners", width: 1500, height: 500 },
  {
    title: "YouTube channel banner",
    file: "orlume-games-youtube-banner.jpg",
    folder: "banners",
    width: 2560,
    height: 1440,
  },
  {
    title: "LinkedIn profile background",
    file: "orlume-games-linkedin-profile.jpg",
    folder: "banners",
    width: 1584,
    height: 396,
  },
  { title: "LinkedIn page cover", file: "orlume-games-linkedin-page.jpg", folder: "banners", width: 1128, height: 191 },
  {
    title: "GitHub social preview",
    file: "orlume-games-github-preview.jpg",
    folder: "banners",
    width: 1280,
    height: 640,
  },
  {
    title: "Discord server banner",
    file: "orlume-games-discord-banner.jpg",
    folder: "banners",
    width: 960,
    height: 540,
  },
  { title: "Share image", file: "orlume-games-og.jpg", folder: "share-images", width: 1200, height: 630 },
  { title: "Share image, live", file: "orlume-games-og-live.jpg", folder: "share-images", width: 1200, height: 630 },
];

export const sizeText = (image: BrandImage) => `${image.width} × ${image.height} JPG`;

/** A brand file's destination: its path below "/brand/". */
export function brandFile(path: string): WebsiteDestination {
  return { brandFile: { path: path.replace(/^\/brand\//, "") } };
}

export const LOGO_RULES: readonly { readonly title: string; readonly text: string }[] = [
  {
    title: "Keep the sun as it is.",
    text: "Use the sun and the wordmark exactly as drawn. Don’t redraw, rotate or add effects.",
  },
  { title: "Don’t recolor or stretch.", text: "Use the black or the white wordmark, and scale it evenly." },
  { title: "Leave clear space.", text: "Keep empty space around the logo, at least as wide as the sun." },
];
