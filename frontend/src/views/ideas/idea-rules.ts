// The ideas board's constants and the pure rules of its views: labels, counts in code points, claim
// countdowns, problem texts and the session-stored draft. Its records are native/idea-records.ts.

import { NativeError } from "../../client/native-error";
import type { Idea, IdeaClaim } from "../../native/idea-records";
import type { HandedDraft } from "../../kit/view-parts";

export const CLAIM_DAYS = 7;
export const CLAIM_LIMIT = 3;
export const TITLE_LIMIT = 120;
export const BODY_LIMIT = 4000;
export const COMMENT_LIMIT = 2000;
export const IMAGE_LIMIT = 4;
export const IMAGE_BYTES = 5_242_880;
export const IMAGE_TYPES = ["image/png", "image/jpeg", "image/webp"] as const;
export const TAG_LIMIT = 5;
export const HOME_ROW_SIZE = 8;
export const CATEGORIES = [
  "Action",
  "Adventure",
  "Co-op",
  "Cozy",
  "Puzzle",
  "Racing",
  "Strategy",
  "Horror",
  "Rhythm",
  "Simulation",
] as const;

export const IMAGE_LIMIT_NOTE = `Up to ${IMAGE_LIMIT} images: PNG, JPEG or WebP, 5 MB each.`;
export const IMAGES_UNAVAILABLE = "Images can’t be added right now. You can post without them.";

/** Characters are code points, not UTF-16 units. */
export const characters = (text: string): number => [...text].length;

export const titleFits = (title: string): boolean => {
  const trimmed = title.trim();
  return characters(trimmed) >= 1 && characters(trimmed) <= TITLE_LIMIT && !trimmed.includes("\0");
};

const PROBLEMS: Readonly<Record<string, string>> = {
  sign_in_required: "Sign in with your Orlume account to continue.",
  age_restricted: "Posting and making ideas are for players 13 and older.",
  social_restricted: "This account can’t post or make ideas right now. You can still read and like them.",
  handle_required: "Choose your @handle in Settings before you post or claim an idea.",
  forbidden: "Only the person who posted or claimed this can do that.",
  rate_limited: "You’re going quickly. Try again in a bit.",
  text_not_allowed: "Some of that text isn’t allowed. Edit it and try again.",
  conflict: "This idea changed. Reload and try again.",
  not_found: "This idea is no longer available.",
  daily_limit: "You’ve posted 5 ideas today. Come back tomorrow for more.",
  idea_duplicate: "You already posted an idea with this title today.",
  image_not_ready: "One of the images didn’t finish uploading. Remove it and try again.",
  images_unavailable: IMAGES_UNAVAILABLE,
  idea_claimed: "Someone has claimed this idea, so it can’t be edited anymore.",
  already_claimed: "You’re already making this idea.",
  claim_limit: `You can make up to ${CLAIM_LIMIT} ideas at once. Release one to claim this.`,
  reclaim_limit: "You’ve already claimed this idea twice.",
  claim_not_active: "This claim isn’t active anymore. Claim the idea again to link a game.",
  game_already_linked: "That game is already linked to this idea.",
  game_not_eligible:
    "That game can’t be linked. It must be yours, playable, and released or updated after you claimed this idea, or after it was posted if you link without a claim.",
};

/** The failure's problem code: the client's error record carries the bare code the ideas commands fail with. */
export function problemCode(error: unknown): string {
  if (typeof error === "string") return error;
  return (error instanceof NativeError ? error.code : null) ?? "unavailable";
}

/** The problem's text, or the place's own fallback for codes without one. */
export const problemText = (error: unknown, fallback: string): string => PROBLEMS[problemCode(error)] ?? fallback;

export function statusLabel(idea: Pick<Idea, "status" | "madeCount" | "activeClaimCount">): string {
  if (idea.status === "made") return idea.madeCount > 1 ? `Made ${idea.madeCount} times` : "Made";
  if (idea.status === "being_made")
    return idea.activeClaimCount > 1 ? `Being made by ${idea.activeClaimCount} creators` : "Being made";
  return "Open";
}

export const likesText = (count: number): string =>
  `${count.toLocaleString("en-US")} ${count === 1 ? "like" : "likes"}`;

export function dateText(iso: string): string {
  const date = new Date(iso);
  return Number.isNaN(date.getTime())
    ? ""
    : date.toLocaleDateString("en-US", { month: "short", day: "numeric", year: "numeric", timeZone: "UTC" });
}

const unit = (count: number, name: string) => `${count} ${name}${count === 1 ? "" : "s"}`;

export interface Countdown {
  readonly label: string;
  /** 0 to 1: the part of the claim's time still ahead. */
  readonly fraction: number;
}

export function countdown(claim: Pick<IdeaClaim, "state" | "claimedAt" | "deadlineAt">, now: number): Countdown {
  const deadline = Date.parse(claim.deadlineAt);
  const remaining = deadline - now;
  if (claim.state === "expired" || Number.isNaN(remaining) || remaining <= 0) return { label: "Lapsed", fraction: 0 };
  const total = Math.max(deadline - Date.parse(claim.claimedAt), 1) || 1;
  const fraction = Math.min(1, Math.max(0, remaining / total));
  const hour = 3_600_000;
  if (remaining >= 24 * hour) {
    const days = Math.floor(remaining / (24 * hour));
    const hours = Math.floor((remaining - days * 24 * hour) / hour);
    return { label: `${unit(days, "day")}${hours > 0 ? ` ${unit(hours, "hour")}` : ""} left`, fraction };
  }
  if (remaining >= hour) return { label: `${unit(Math.floor(remaining / hour), "hour")} left`, fraction };
  return { label: `${unit(Math.max(1, Math.ceil(remaining / 60_000)), "minute")} left`, fraction };
}

/** A running claim: "active" with its deadline still ahead. */
export const isRunning = (claim: Pick<IdeaClaim, "state" | "deadlineAt">, now: number): boolean =>
  claim.state === "active" && Date.parse(claim.deadlineAt) > now;

// ---- the post page's draft, kept for the page session ----

export const DRAFT_KEY = "orlume-desktop-idea-draft";

export interface Draft {
  readonly title: string;
  readonly body: string;
  readonly tags: readonly string[];
}

export const EMPTY_DRAFT: Draft = { title: "", body: "", tags: [] };

export function readDraft(storage: Storage | null = sessionStorageOrNull()): Draft {
  try {
    const parsed: unknown = JSON.parse(storage?.getItem(DRAFT_KEY) ?? "null");
    if (typeof parsed !== "object" || parsed === null) return EMPTY_DRAFT;
    const { title, body, tags } = parsed as Record<string, unknown>;
    if (typeof title !== "string" || typeof body !== "string") return EMPTY_DRAFT;
    const kept = Array.isArray(tags)
      ? tags.filter((tag): tag is string => typeof tag === "string").slice(0, TAG_LIMIT)
      : [];
    return { title: title.slice(0, TITLE_LIMIT), body: body.slice(0, BODY_LIMIT), tags: kept };
  } catch {
    return EMPTY_DRAFT;
  }
}

export function storeDraft(draft: Draft, storage: Storage | null = sessionStorageOrNull()): void {
  try {
    if (draft.title === "" && draft.body === "") storage?.removeItem(DRAFT_KEY);
    else storage?.setItem(DRAFT_KEY, JSON.stringify(draft));
  } catch {
    // A full or closed storage only loses the draft.
  }
}

/** Stores a handed-over draft as the post page's own, cut to the post page's limits. */
export function writeDraft(from: HandedDraft, storage: Storage | null = sessionStorageOrNull()): void {
  storeDraft(
    {
      title: from.title.slice(0, TITLE_LIMIT),
      body: from.pitch.slice(0, BODY_LIMIT),
      tags: from.tags.slice(0, TAG_LIMIT),
    },
    storage,
  );
}

function sessionStorageOrNull(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

export const newKey = (): string => crypto.randomUUID();

/** A request key kept while the request's content stays the same, renewed when it changes. */
export function keyKeeper() {
  let last: { content: string; key: string } | null = null;
  return {
    keyFor(content: string): string {
      if (last?.content !== content) last = { content, key: newKey() };
      return last.key;
    },
    drop(): void {
      last = null;
    },
  };
}
