// The game page's commands scripted over the fixture catalogue: a detail for every game (credits, a
// rating, plays, updates and the first comments page), comments in pages with replies nested a few
// levels, the update history in pages, the player's marks with likes, comments posted by key, and the
// game's website link. Tests fail single calls with `rejectOnce`.

import type {
  Comments as CommentsPage,
  Detail,
  GamePageSnapshot as GameMarks,
  GameComment,
  Update as GameUpdate,
} from "../../src/native/generated-records";
import { Rejection, type FakeNative } from "./fake-native";
import { CATALOG } from "./fake-store";

export interface GameWorld {
  /** Top-level comments per game (default 14); replies: each top comment has two, nested to depth 7. */
  comments?: number;
  /** Public likes per game id (default 0). */
  likes?: Record<string, number>;
  /** Games whose detail comes without its first comments page. */
  withoutComments?: string[];
  /** Games whose detail read fails. */
  failingDetails?: string[];
  /** Games whose detail allows remixing. */
  spinnable?: string[];
  /** Games whose detail carries a trailer, under a fresh link at each read (links that never load here). */
  trailers?: string[];
}

const PAGE = 6;
const UPDATE_PAGE = 3;

function update(gameId: string, index: number): GameUpdate {
  const reasons = ["release", "recovery", "rollback"];
  return {
    id: `${gameId}-update-${index}`,
    reason: reasons[index % 3]!,
    activatedAt: new Date(Date.UTC(2026, 9, 18 - index * 3)).toISOString(),
    title: index === 1 ? null : `Version 1.${9 - index}`,
    markdown:
      index === 0
        ? `## What changed\n${"Smoother [lantern](https://example.test) light. ".repeat(8)}`
        : `Fixes and *small* changes ${index}.`,
  };
}

const updatesOf = (gameId: string) => Array.from({ length: 8 }, (_, index) => update(gameId, index));

function comment(id: string, index: number, replies: number): GameComment {
  return {
    id,
    author: index % 5 === 4 ? null : `Player ${index + 1}`,
    body: index % 5 === 4 ? null : `Comment ${id} about this game.`,
    score: [0, 3, -1, 1200][index % 4]!,
    replyCount: replies,
    createdAt: new Date(Date.UTC(2026, 9, 19, 12 - index)).toISOString(),
    edited: index % 3 === 2,
  };
}

function pageOf<T>(items: readonly T[], cursor: unknown, size: number): { items: T[]; nextCursor: string | null } {
  const start = typeof cursor === "string" ? Number(cursor.replace("at-", "")) : 0;
  const end = start + size;
  return { items: items.slice(start, end), nextCursor: end < items.length ? `at-${end}` : null };
}

export function installGameWorld(native: FakeNative, world: GameWorld = {}): void {
  const posted = new Map<string, GameComment[]>();
  const keys = new Set<string>();
  let detailReads = 0;
  const marks = new Map<string, GameMarks>();
  const find = (reference: unknown) => CATALOG.find((game) => game.id === reference || game.slug === reference);

  const topComments = (gameId: string, sort: unknown): GameComment[] => {
    const seeded = Array.from({ length: world.comments ?? 14 }, (_, index) =>
      comment(`${gameId}-c${index}`, index, index % 2 === 0 ? 2 : 0),
    );
    const all = [...(posted.get(gameId) ?? []), ...seeded];
    return sort === "top" ? [...all].sort((a, b) => b.score - a.score) : all;
  };
  const replies = (parent: string): GameComment[] => {
    const depth = parent.split("-r").length;
    return [0, 1].map((index) => comment(`${parent}-r${index}`, index + 1, depth < 7 ? 2 : 0));
  };
  const commentsPage = (gameId: string, query: Record<string, unknown>): CommentsPage => {
    const list = typeof query.parent === "string" ? replies(query.parent) : topComments(gameId, query.sort);
    return { total: list.length, ...pageOf(list, query.cursor, PAGE) };
  };

  native.script("desktop_game_detail", (args) => {
    const game = find(args.game);
    if (!game || world.failingDetails?.includes(game.id)) return new Rejection("not_found");
    const maker = CATALOG.filter((other) => other.id !== game.id && other.tags[0] === game.tags[0]).slice(0, 3);
    const detail: Detail = {
      game: world.spinnable?.includes(game.id) ? { ...game, spinnable: true } : game,
      webPlayable: game.platforms.includes("web"),
      credits: {
        developer: "Lumen Works",
        publisher: game.accessModel === "paid" ? "Orlume Publishing" : null,
        franchise: null,
      },
      trailers: world.trailers?.includes(game.id)
        ? [{ url: `https://media.orlume.games/trailers/${game.id}-${++detailReads}.mp4`, poster: game.artwork ?? "" }]
        : [],
      likes: world.likes?.[game.id] ?? 0,
      updates: updatesOf(game.id).slice(0, 3),
      comments: world.withoutComments?.includes(game.id) ? null : commentsPage(game.id, { sort: "new" }),
      rating: { averageTenths: 84, votes: 1204, observedAt: "2026-10-18T00:00:00Z" },
      plays: { total: 48210, since: "2026-01-01T00:00:00Z" },
      moreFrom: { name: "Lumen Works", games: maker.map((other) => other.id) },
    };
    return detail;
  });
  native.script("desktop_game_comments", (args) => {
    const game = find(args.game);
    return game ? commentsPage(game.id, args.query as Record<string, unknown>) : new Rejection("not_found");
  });
  native.script("desktop_game_updates", (args) => {
    const game = find(args.game);
    return game ? pageOf(updatesOf(game.id), args.cursor, UPDATE_PAGE) : new Rejection("not_found");
  });
  native.script(
    "desktop_game_link",
    (args) => `https://orlume.games/games/${String(args.game).replaceAll(":", "%3A")}`,
  );
  native.script("desktop_game_page", (args) => {
    const gameId = String(args.gameId);
    const playerId = String(args.playerId);
    const now = marks.get(gameId) ?? {
      playerId,
      gameId,
      saved: false,
      liked: false,
      likes: world.likes?.[gameId] ?? 0,
    };
    const action = args.action as { kind: string; saved?: boolean; liked?: boolean; body?: string; key?: string };
    if (action.kind === "save") marks.set(gameId, { ...now, saved: action.saved === true });
    if (action.kind === "like" && action.liked !== now.liked) {
      marks.set(gameId, {
        ...now,
        liked: action.liked === true,
        likes: Math.max(0, now.likes + (action.liked ? 1 : -1)),
      });
    }
    if (action.kind === "comment" && action.key && !keys.has(action.key)) {
      keys.add(action.key);
      const mine: GameComment = {
        id: `mine-${keys.size}`,
        author: "Demo Player",
        body: action.body ?? "",
        score: 0,
        replyCount: 0,
        createdAt: "2026-10-20T11:00:00Z",
        edited: false,
      };
      posted.set(gameId, [mine, ...(posted.get(gameId) ?? [])]);
    }
    return marks.get(gameId) ?? now;
  });
}
