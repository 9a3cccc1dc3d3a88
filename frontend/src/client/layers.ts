// The two layers the app root puts around the client: the store-event recorder (inner) and the response
// cache (outer). Each inherits every operation and overrides a few.

import type { ArgsOf } from "../native/commands";
import type { DesktopClient, GameAction, GameActionDetails } from "./desktop-client";
import { createResponseCache, type ResponseCache } from "./response-cache";
import type { StoreEventRecorder } from "./store-event-recorder";

export type StoreEventAction = "play" | "download" | "save";

/** What the layer itself records; views reach the whole recorder as the client's `recorder`. */
export interface StoreEventRecording {
  record(action: StoreEventAction, gameId: string): void;
}

export type RecordedClient<R extends StoreEventRecording = StoreEventRecorder> = DesktopClient & {
  readonly recorder: R;
};

export function withStoreEvents<C extends DesktopClient, R extends StoreEventRecording>(
  client: C,
  recorder: R,
): C & { readonly recorder: R } {
  const layer = Object.create(client) as C & { readonly recorder: R };
  Object.defineProperty(layer, "recorder", { value: recorder });
  layer.gameAction = async (gameId: string, action: GameAction, details?: GameActionDetails) => {
    if (action === "play") recorder.record("play", gameId);
    const reply = await client.gameAction(gameId, action, details);
    if (action === "install") recorder.record("download", gameId);
    return reply;
  };
  layer.gamePage = async (player: string, gameId: string, action: ArgsOf<"desktop_game_page">["action"]) => {
    const reply = await client.gamePage(player, gameId, action);
    if (action.kind === "save" && action.saved) recorder.record("save", gameId);
    return reply;
  };
  return layer;
}

export type CachedClient<C extends DesktopClient = RecordedClient> = C & { readonly cache: ResponseCache };

const text = (value: unknown) => (value == null ? "" : String(value));

export const cacheKeys = {
  catalog: (cursor?: string | null, shelf?: string | null) => `catalog:${text(shelf)}:${text(cursor)}`,
  frontPage: (player: string | null) => `front:${text(player)}`,
  ideas: (query: Extract<ArgsOf<"desktop_ideas">["query"], { kind: "list" }>) =>
    `ideas:${query.sort}:${text(query.status)}:${text(query.cursor)}`,
};

export function withResponseCache<C extends DesktopClient>(client: C, cache = createResponseCache()): CachedClient<C> {
  const layer = Object.create(client) as CachedClient<C>;
  const notOwned = new Set<string>();
  Object.defineProperty(layer, "cache", { value: cache });

  layer.catalog = (cursor, shelf) => cache.read(cacheKeys.catalog(cursor, shelf), () => client.catalog(cursor, shelf));
  layer.frontPage = (player) => cache.read(cacheKeys.frontPage(player), () => client.frontPage(player));
  layer.ideas = (query) =>
    query.kind === "list" ? cache.read(cacheKeys.ideas(query), () => client.ideas(query)) : client.ideas(query);

  layer.gameAction = (gameId, action, details) =>
    client.gameAction(gameId, action, details).finally(() => cache.forget("front:"));
  layer.manageLibrary = async (action) => {
    const reply = await client.manageLibrary(action);
    if (action.kind === "organize") cache.forget("front:");
    return reply;
  };
  layer.gamePage = async (player, gameId, action) => {
    const reply = await client.gamePage(player, gameId, action);
    if (action.kind !== "read") cache.forget("front:");
    return reply;
  };
  layer.discovery = async (player, action) => {
    const reply = await client.discovery(player, action);
    if (action.kind === "feedback") cache.forget("front:");
    return reply;
  };
  layer.gamePurchase = async (player, gameId, action) => {
    const reply = await client.gamePurchase(player, gameId, action);
    if (reply.owned && (action.kind !== "read" || notOwned.has(gameId))) cache.forget("front:");
    if (reply.owned) notOwned.delete(gameId);
    else notOwned.add(gameId);
    return reply;
  };
  layer.idea = async (player, ideaId, action) => {
    const reply = await client.idea(player, ideaId, action);
    if (action.kind !== "read") cache.forget("ideas:");
    return reply;
  };
  layer.ideaBoard = async (player, action) => {
    const reply = await client.ideaBoard(player, action);
    if (action.kind === "post") cache.forget("ideas:");
    return reply;
  };
  return layer;
}
