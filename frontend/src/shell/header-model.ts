// What the header shows for a snapshot and a route: labels, badges and which entries are current.
// Kept apart from the markup so each text rule can be checked on its own.

import { isConnecting, socialCounts, type PageSnapshot } from "../session/snapshot";
import type { PageName } from "./route";

export type Overflow = "none" | "narrow" | "wide";

export interface NavEntry {
  readonly label: string;
  readonly page: PageName;
  readonly overflow: Overflow;
}

export const MAIN_NAVIGATION: readonly NavEntry[] = [
  { label: "Games", page: "discover", overflow: "none" },
  { label: "Upcoming", page: "upcoming", overflow: "narrow" },
  { label: "Shop", page: "shop", overflow: "wide" },
  { label: "Mods", page: "mods", overflow: "wide" },
  { label: "Ideas", page: "ideas", overflow: "wide" },
  { label: "Library", page: "library", overflow: "none" },
];

/** A count as a badge shows it: "99+" above 99. */
export function badgeText(count: number): string {
  return count > 99 ? "99+" : String(count);
}

export function sparksLabel(balance: number | null): string {
  return balance === null ? "Sparks" : `Sparks balance: ${balance} Sparks`;
}

/** The library can be managed while connected and not moving its storage. */
export function canManageLibrary(snapshot: PageSnapshot): boolean {
  return snapshot.connection === "connected" && snapshot.library?.movingStorage !== true;
}

/** The percent of the first download in state "downloading", when the library can be managed. */
export function downloadPercent(snapshot: PageSnapshot): number | null {
  if (!canManageLibrary(snapshot)) return null;
  const entry = snapshot.downloads.find((download) => download.state === "downloading");
  if (!entry) return null;
  const total = entry.total ?? 0;
  return total > 0 ? Math.min(100, Math.floor(((entry.received ?? 0) / total) * 100)) : 0;
}

export function downloadsLabel(percent: number | null): string {
  return percent === null ? "Downloads" : `Downloads, ${percent}% downloaded`;
}

export function inboxLabel(unread: number): string {
  return unread > 0 ? `Inbox, ${unread} unread` : "Inbox";
}

export function accountMenuLabel(name: string, invites: number | null): string {
  if (invites === null || invites <= 0) return `Account menu for ${name}`;
  return `Account menu for ${name}, ${invites === 1 ? "1 invite" : `${invites} invites`}`;
}

/** "@handle", without doubling a stored leading at sign; null without a handle. */
export function handleText(handle: string | null | undefined): string | null {
  if (!handle) return null;
  return handle.startsWith("@") ? handle : `@${handle}`;
}

export function accountInitial(name: string): string {
  return (Array.from(name.trim())[0] ?? "?").toUpperCase();
}

export type AccountArea = "menu" | "none" | "sign-in";

/** Nothing while connecting (placeholders instead), the account menu while a player is signed in, else "Sign in". */
export function accountArea(snapshot: PageSnapshot): AccountArea {
  if (isConnecting(snapshot)) return "none";
  return snapshot.account.player ? "menu" : "sign-in";
}

export interface HeaderCounts {
  readonly inbox: number | null;
  readonly invites: number | null;
}

export function headerCounts(snapshot: PageSnapshot): HeaderCounts {
  const counts = socialCounts(snapshot);
  return { inbox: counts?.inbox ?? null, invites: counts?.party ?? null };
}
