// What the assistant panel accepts from the daemon: every id, block, action, tool and turn is
// checked and cleaned here before the panel shows it; anything that fails is dropped. It reads the
// generated records; a suggested action and a picked item are free-form JSON in the native records,
// so they are checked member by member.

import type {
  AssistantBlock,
  AssistantThread,
  Json,
  Tool,
  Turn as NativeTurn,
  TurnEvent,
  GamePick,
  ItemPick as NativeItemPick,
} from "../../native/generated-records";
import type { WebsiteDestination } from "../../native/records";
import { keptReason } from "./assistant-problems";
import { clean, cleanReply, streamedText } from "./assistant-text";

const ID_BODY = "[0-9A-HJKMNP-TV-Z]{26}";
const THREAD_ID = new RegExp(`^qth_${ID_BODY}$`);
const TURN_ID = new RegExp(`^qat_${ID_BODY}$`);
const GAME_OR_ITEM_ID = /^[A-Za-z0-9][A-Za-z0-9._:-]{0,127}$/;
const PLAYER_OR_IDEA_ID = /^[\x21-\x7e]{1,128}$/;
const TAG = /^[a-z0-9]+(-[a-z0-9]+)*$/;
const HANDLE = /^[a-z][a-z0-9_]{2,23}$/;

export const MESSAGE_LIMIT = 500;
export const STREAM_LIMIT = 4000;
export const TOOL_LIMIT = 8;
export const ACTION_SLOTS = 3;
const TOOL_LABELS: Record<string, string> = {
  search_games: "Searching games",
  show_games: "Picking games",
  get_game: "Reading the game page",
  search_items: "Searching the shop",
  show_items: "Picking items",
  get_my_account: "Checking your account",
  list_friends: "Looking at your friends",
  search_ideas: "Checking the Idea Board",
};

type Record_ = Record<string, unknown>;
const isObject = (value: unknown): value is Record_ =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const isString = (value: unknown): value is string => typeof value === "string";

export const isThreadId = (value: unknown): value is string => isString(value) && THREAD_ID.test(value);
export const isTurnId = (value: unknown): value is string => isString(value) && TURN_ID.test(value);

// ---- blocks ----

export type { Tool };
export interface ItemPick {
  item: { itemId: string; gameId: string; name: string; sparks: number } & Record_;
  why: string;
}
export type Block =
  { kind: "games"; items: GamePick[] } | { kind: "items"; items: ItemPick[] } | { kind: "create"; prompt: string };

// The channel's messages are checked again here: a message the native side did not write (or a
// member it left out) is dropped, not shown.
function gamePick(value: GamePick): GamePick | null {
  const game: Partial<GamePick["game"]> = isObject(value.game) ? value.game : {};
  if (!isString(game.id) || !isString(game.title) || !Array.isArray(game.tags) || !Array.isArray(game.platforms))
    return null;
  return { game: value.game, why: clean(isString(value.why) ? value.why : "", 120) };
}

/** The item is free-form JSON in the native record: its members are checked here. */
function itemPick(value: NativeItemPick): ItemPick | null {
  if (!isObject(value.item)) return null;
  const item = value.item;
  if (!isString(item.itemId) || !isString(item.gameId) || !isString(item.name) || !Number.isInteger(item.sparks))
    return null;
  return { item: item as ItemPick["item"], why: clean(value.why, 120) };
}

function block(value: AssistantBlock): Block | null {
  if (value.kind === "games" && Array.isArray(value.items)) {
    const items = value.items
      .map(gamePick)
      .filter((pick): pick is GamePick => pick !== null)
      .slice(0, 6);
    return items.length ? { kind: "games", items } : null;
  }
  if (value.kind === "items" && Array.isArray(value.items)) {
    const items = value.items
      .map(itemPick)
      .filter((pick): pick is ItemPick => pick !== null)
      .slice(0, 6);
    return items.length ? { kind: "items", items } : null;
  }
  if (value.kind === "create" && isString(value.prompt)) {
    const prompt = clean(value.prompt, 8000, true);
    return prompt ? { kind: "create", prompt } : null;
  }
  return null;
}

/** The first usable block of each kind among the first 8. */
export function blocks(value: AssistantBlock[]): Block[] {
  if (!Array.isArray(value)) return [];
  const kept: Block[] = [];
  for (const candidate of value.slice(0, 8)) {
    const usable = block(candidate);
    if (usable && !kept.some((other) => other.kind === usable.kind)) kept.push(usable);
  }
  return kept;
}

// ---- actions ----

export type Action =
  | { type: "navigate"; label: string; route: string; params: Record<string, string> }
  | { type: "open_game"; label: string; gameId: string }
  | { type: "open_item"; label: string; gameId: string; itemId: string }
  | { type: "open_post_idea"; label: string; draft: { title: string; pitch: string; tags: string[] } }
  | {
      type: "open_invite";
      label: string;
      gameId: string | null;
      friends: { playerId: string; displayName: string; handle: string | null }[];
    }
  | { type: "set_experience"; label: string; setting: "theme" | "sounds"; value: string };

const ROUTES = [
  "home",
  "store",
  "games",
  "search",
  "library",
  "account",
  "purchases",
  "inventory",
  "settings",
  "friends",
  "party",
  "sparks",
  "build",
  "ideas",
  "idea",
];
const OWN_MEMBERS: Record<Action["type"], string[]> = {
  navigate: ["route", "params"],
  open_game: ["gameId"],
  open_item: ["gameId", "itemId"],
  open_post_idea: ["draft"],
  open_invite: ["gameId", "friends"],
  set_experience: ["setting", "value"],
};

function navigateParams(route: string, params: unknown): Record<string, string> | null {
  const given = isObject(params) ? params : {};
  if (route === "games")
    return given.tag === undefined
      ? {}
      : isString(given.tag) && given.tag.length <= 40 && TAG.test(given.tag)
        ? { tag: given.tag }
        : null;
  if (route === "search") {
    const q = isString(given.q) ? clean(given.q, 120) : "";
    return q ? { q } : null;
  }
  if (route === "idea")
    return isString(given.ideaId) && PLAYER_OR_IDEA_ID.test(given.ideaId) ? { ideaId: given.ideaId } : null;
  return {};
}

function draftOf(value: unknown): { title: string; pitch: string; tags: string[] } | null {
  if (!isObject(value) || !isString(value.title) || !Array.isArray(value.tags)) return null;
  const title = clean(value.title, 100);
  if ([...title].length < 4) return null;
  const tags = [
    ...new Set(value.tags.filter((tag): tag is string => isString(tag) && tag.length <= 32 && TAG.test(tag))),
  ].slice(0, 5);
  return { title, pitch: isString(value.pitch) ? clean(value.pitch, 600, true) : "", tags };
}

function friendsOf(value: unknown): { playerId: string; displayName: string; handle: string | null }[] | null {
  if (!Array.isArray(value) || value.length < 1 || value.length > 4) return null;
  const friends: { playerId: string; displayName: string; handle: string | null }[] = [];
  for (const friend of value) {
    if (
      !isObject(friend) ||
      !isString(friend.playerId) ||
      !PLAYER_OR_IDEA_ID.test(friend.playerId) ||
      !isString(friend.displayName)
    )
      return null;
    const displayName = clean(friend.displayName, 64);
    if (!displayName) return null;
    if (friends.some((other) => other.playerId === friend.playerId)) continue;
    friends.push({
      playerId: friend.playerId,
      displayName,
      handle: isString(friend.handle) && HANDLE.test(friend.handle) ? friend.handle : null,
    });
  }
  return friends;
}

/** A suggested action the page knows, or null: free-form JSON in the native records. */
export function action(value: Json): Action | null {
  if (!isObject(value) || !isString(value.type) || !(value.type in OWN_MEMBERS)) return null;
  const type = value.type as Action["type"];
  const allowed = ["type", "label", "href", ...OWN_MEMBERS[type]];
  if (Object.keys(value).some((key) => !allowed.includes(key))) return null;
  if (!isString(value.href) || !value.href.startsWith("/") || value.href.startsWith("//")) return null;
  const label = isString(value.label) ? clean(value.label, 80) : "";
  if (!label) return null;
  switch (type) {
    case "navigate": {
      if (!isString(value.route) || !ROUTES.includes(value.route)) return null;
      const params = navigateParams(value.route, value.params);
      return params ? { type, label, route: value.route, params } : null;
    }
    case "open_game":
      return isString(value.gameId) && GAME_OR_ITEM_ID.test(value.gameId)
        ? { type, label, gameId: value.gameId }
        : null;
    case "open_item":
      return isString(value.gameId) &&
        GAME_OR_ITEM_ID.test(value.gameId) &&
        isString(value.itemId) &&
        GAME_OR_ITEM_ID.test(value.itemId)
        ? { type, label, gameId: value.gameId, itemId: value.itemId }
        : null;
    case "open_post_idea": {
      const draft = draftOf(value.draft);
      return draft ? { type, label, draft } : null;
    }
    case "open_invite": {
      const gameId =
        value.gameId === null || value.gameId === undefined
          ? null
          : isString(value.gameId) && GAME_OR_ITEM_ID.test(value.gameId)
            ? value.gameId
            : undefined;
      const friends = friendsOf(value.friends);
      return gameId !== undefined && friends ? { type, label, gameId, friends } : null;
    }
    case "set_experience": {
      const fits =
        (value.setting === "theme" && ["light", "dark", "system"].includes(value.value as string)) ||
        (value.setting === "sounds" && ["on", "off"].includes(value.value as string));
      return fits ? { type, label, setting: value.setting as "theme" | "sounds", value: value.value as string } : null;
    }
  }
}

/** Actions that move to another page; only the first of them runs by itself. */
export const navigates = (candidate: Action) =>
  candidate.type === "navigate" || candidate.type === "open_game" || candidate.type === "open_item";

/** Routes that are pages of the website: opened in the browser only when the player asks. */
export const WEBSITE_ROUTES: Readonly<Record<string, WebsiteDestination>> = { inventory: "inventory", build: "build" };

export const opensWebsite = (candidate: Action) => candidate.type === "navigate" && candidate.route in WEBSITE_ROUTES;

/** The sounds setting is offered by the daemon but changes nothing here, so it is neither shown nor run. */
export const hasEffect = (candidate: Action) =>
  !(candidate.type === "set_experience" && candidate.setting === "sounds");

/** Whether performing the action takes the player away from the palette: a page, a draft or an invitation. */
export const leavesPalette = (candidate: Action) => candidate.type !== "set_experience" && !opensWebsite(candidate);

// ---- turns and events ----

export interface Reply {
  text: string;
  outcome: "answered" | "refused";
  blocks: Block[];
  actions: (Action | null)[];
}
export interface Turn {
  threadId: string;
  turnId: string;
  message: string;
  reply: Reply;
}

export function turn(value: NativeTurn, threadId?: string): Turn | null {
  if (!isTurnId(value.turnId) || !isThreadId(value.threadId)) return null;
  if (threadId !== undefined && value.threadId !== threadId) return null;
  const reply = value.reply;
  const refused = reply.outcome === "refused";
  return {
    threadId: value.threadId,
    turnId: value.turnId,
    message: clean(value.message, MESSAGE_LIMIT, true),
    reply: {
      text: cleanReply(reply.text),
      outcome: reply.outcome,
      blocks: refused ? [] : blocks(reply.blocks),
      actions: refused || !Array.isArray(reply.actions) ? [] : reply.actions.slice(0, ACTION_SLOTS).map(action),
    },
  };
}

export function thread(value: AssistantThread): { threadId: string; turns: Turn[] } | null {
  if (!isThreadId(value.threadId)) return null;
  const threadId = value.threadId;
  const turns = value.turns
    .slice(0, 200)
    .map((candidate) => turn(candidate, threadId))
    .filter((t): t is Turn => t !== null);
  return { threadId, turns };
}

export type Event =
  | { type: "start"; turnId: string }
  | { type: "text"; text: string }
  | { type: "tool"; tool: Tool }
  | { type: "blocks"; blocks: Block[] }
  | { type: "action"; index: number; action: Action }
  | { type: "done"; turn: Turn | null }
  | { type: "error"; code: string; reason: string | null };

/** The event as the store uses it, or null for one it drops. A "done" whose turn fails is kept with turn null. */
export function event(value: TurnEvent): Event | null {
  switch (value.type) {
    case "start":
      return { type: "start", turnId: value.turnId };
    case "text":
      return { type: "text", text: streamedText(value.text) };
    case "tool": {
      const label = clean(value.label, 60);
      return {
        type: "tool",
        tool: {
          id: value.id,
          name: value.name,
          status: value.status,
          label: label || (TOOL_LABELS[value.name] ?? "Working"),
        },
      };
    }
    case "blocks":
      return { type: "blocks", blocks: blocks(value.blocks) };
    case "action": {
      const known = action(value.action);
      return known && Number.isInteger(value.index) && value.index >= 0 && value.index < ACTION_SLOTS
        ? { type: "action", index: value.index, action: known }
        : null;
    }
    case "done":
      return { type: "done", turn: turn(value.turn) };
    case "error":
      return { type: "error", code: value.code, reason: keptReason(value.reason) };
    default:
      return null;
  }
}
