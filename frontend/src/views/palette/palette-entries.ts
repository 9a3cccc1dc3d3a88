// What the palette finds besides games: the pages (the social ones only with social counts), the
// actions, and the categories made from the games' tags.

import type { PageName } from "../../shell/route";
import { AGENT_NAMES } from "../../kit/coding-agents";

export type PaletteIcon =
  | "clock"
  | "map"
  | "shop"
  | "mod"
  | "idea"
  | "spark"
  | "library"
  | "engine"
  | "settings"
  | "people"
  | "chat"
  | "bell"
  | "search"
  | "ask"
  | "theme"
  | "user";

export interface PageEntry {
  readonly page: PageName;
  readonly label: string;
  readonly keywords: string;
  readonly icon: PaletteIcon;
}

export type ActionId = "theme" | "sign-in" | "sign-out" | "post-idea";

export interface ActionEntry {
  readonly id: ActionId;
  readonly verb: string;
  readonly keywords: string;
  readonly label: string;
  readonly icon: PaletteIcon;
}

/** A catalogue game or a mod (id "mod:" + slug), as far as the palette shows it. */
export interface PaletteGame {
  readonly id: string;
  readonly title: string;
  readonly subtitle: string;
  readonly tags: readonly string[];
  readonly artwork?: string | null;
}

export interface Category {
  readonly tag: string;
  readonly label: string;
  readonly count: number;
  readonly art: string | null;
}

const SOCIAL_PAGES: readonly PageEntry[] = [
  {
    page: "friends",
    label: "Friends",
    keywords: "friend requests add friend code handle online playing",
    icon: "people",
  },
  { page: "party", label: "Party", keywords: "party invite play together group", icon: "people" },
  { page: "messages", label: "Messages", keywords: "chat dm direct message conversation", icon: "chat" },
  { page: "inbox", label: "Inbox", keywords: "notifications alerts activity", icon: "bell" },
];

const PAGES: readonly PageEntry[] = [
  {
    page: "upcoming",
    label: "Upcoming games and game jams",
    keywords: "upcoming coming soon in development jam jams game jam events",
    icon: "clock",
  },
  {
    page: "queue",
    label: "Explore your discovery queue",
    keywords: "discover discovery queue explore recommended new next",
    icon: "map",
  },
  { page: "shop", label: "Shop", keywords: "store item shop items passes buy", icon: "shop" },
  {
    page: "mods",
    label: "Mods",
    keywords: ["mods crossover two games install", ...AGENT_NAMES].join(" "),
    icon: "mod",
  },
  {
    page: "ideas",
    label: "Idea Board",
    keywords: "ideas suggest request wish game make claim vote like",
    icon: "idea",
  },
  { page: "sparks", label: "Sparks", keywords: "currency balance buy top up", icon: "spark" },
  { page: "library", label: "Library", keywords: "my games saved recent installed", icon: "library" },
  { page: "downloads", label: "Downloads", keywords: "install queue progress", icon: "engine" },
  { page: "settings", label: "Settings", keywords: "account preferences appearance storage", icon: "settings" },
  { page: "roadmap", label: "Roadmap", keywords: "plans upcoming features", icon: "map" },
];

/** The page entries offered: social pages first when the shell has social counts; only pages with a view. */
export function pageEntries(social: boolean, available: (page: PageName) => boolean): PageEntry[] {
  return [...(social ? SOCIAL_PAGES : []), ...PAGES].filter((entry) => available(entry.page));
}

export function actionEntries(theme: "light" | "dark", signedIn: boolean): ActionEntry[] {
  return [
    {
      id: "theme",
      verb: "Switch",
      keywords: "theme appearance dark light mode",
      label: theme === "dark" ? "Switch to light mode" : "Switch to dark mode",
      icon: "theme",
    },
    signedIn
      ? { id: "sign-out", verb: "Sign out", keywords: "log out account", label: "Sign out", icon: "user" }
      : { id: "sign-in", verb: "Sign in", keywords: "log in account", label: "Sign in", icon: "user" },
    {
      id: "post-idea",
      verb: "Open",
      keywords: "post idea suggest request wish game",
      label: "Post an idea",
      icon: "idea",
    },
  ];
}

export function categoryLabel(tag: string): string {
  const spaced = tag.replaceAll("-", " ");
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}

/** Every tag of the games, in order of first use, with how many games carry it and the first one's art. */
export function categories(games: readonly PaletteGame[]): Category[] {
  const byTag = new Map<string, { count: number; art: string | null }>();
  for (const game of games) {
    for (const tag of new Set(game.tags)) {
      const known = byTag.get(tag);
      if (known) known.count += 1;
      else byTag.set(tag, { count: 1, art: game.artwork ?? null });
    }
  }
  return [...byTag].map(([tag, { count, art }]) => ({ tag, label: categoryLabel(tag), count, art }));
}
