// The ideas board's commands over a small board in memory: pages of ideas, one idea in full with its
// claims (deadlines relative to `now`), the player's view with likes, comments posted by key, image
// uploads and posts, and the player's claims and edits on the ideas `mine` names as theirs. Tests fail
// single calls with `rejectOnce` and hold them with `hold`.

import type { CatalogIdea as Idea, IdeaClaim, IdeaComment } from "../../src/native/generated-records";
import { Rejection, type FakeNative } from "./fake-native";
import { CATALOG } from "./fake-store";

export interface IdeasWorld {
  /** The clock the claims' deadlines are set from (ms since the epoch); the page's own clock by default. */
  now?: number;
  /** Ideas posted by the signed-in player: they may edit them until someone claims them, and delete them. */
  mine?: string[];
  /** Ideas the signed-in player is making already (a running claim of theirs). */
  claimed?: string[];
}

const HOUR = 3_600_000;

function idea(number: number, more: Partial<Idea> = {}): Idea {
  return {
    id: `idea-${number}`,
    title: `Idea number ${number}`,
    body: `What you do in idea ${number}.`,
    tags: ["Cozy"],
    likeCount: 10 - number,
    author: number % 2 === 0 ? null : `Dreamer ${number}`,
    createdAt: new Date(Date.UTC(2026, 10, number)).toISOString(),
    status: "open",
    activeClaimCount: 0,
    madeCount: 0,
    commentCount: 0,
    images: [],
    ...more,
  };
}

export function installIdeasWorld(native: FakeNative, world: IdeasWorld): void {
  const now = world.now ?? Date.now();
  const at = (hours: number) => new Date(now + hours * HOUR).toISOString();
  const claim = (
    id: string,
    claimant: string | null,
    claimedHoursAgo: number,
    leftHours: number,
    state = "active",
  ): IdeaClaim => ({
    id,
    state,
    claimedAt: at(-claimedHoursAgo),
    deadlineAt: at(leftHours),
    claimant,
  });
  const ideas: Idea[] = [
    idea(1, { status: "being_made", activeClaimCount: 2, commentCount: 1 }),
    idea(2, { images: ["/ideas/starter/lighthouse-keeper.webp"] }),
    idea(3, { status: "made", madeCount: 1 }),
  ];
  const claims: Record<string, IdeaClaim[]> = {
    "idea-1": [
      claim("claim-a", "Pixel Orchard", 72, 49.5),
      claim("claim-b", null, 167, 1 / 60),
      claim("claim-c", "Quiet Fox", 200, -32, "expired"),
      claim("claim-d", "Late Owl", 150, -1),
    ],
  };
  const comments: Record<string, IdeaComment[]> = {
    "idea-1": [{ id: "c-1", author: "Sam", authorId: "player-sam", body: "<b>not bold</b>", createdAt: at(-5) }],
  };
  const liked = new Set<string>();
  const keys = new Set<string>();
  let images = 0;

  native.script("desktop_ideas", (args) => {
    const query = args.query as Record<string, unknown>;
    if (query.kind === "one") {
      const found = ideas.find((one) => one.id === query.id);
      if (!found) return new Rejection("Ideas couldn’t load. Try again in a moment.");
      return {
        kind: "one",
        idea: found,
        comments: comments[found.id] ?? [],
        made: found.madeCount > 0 ? CATALOG.slice(0, 1) : [],
        claims: claims[found.id] ?? [],
      };
    }
    const listed = ideas.filter((one) => query.status === null || one.status === query.status);
    return { kind: "page", items: listed, nextCursor: null };
  });
  const revisions = new Map<string, number>();
  const owned = new Map<string, string>();
  const running = (found: Idea) => (claims[found.id] ?? []).filter((one) => one.state === "active").length;
  const viewOf = (playerId: string, found: Idea) => {
    const mine = (world.mine ?? []).includes(found.id);
    const own = owned.get(found.id) ?? null;
    return {
      playerId,
      ideaId: found.id,
      liked: liked.has(found.id),
      likes: found.likeCount + (liked.has(found.id) ? 1 : 0),
      viewer: {
        ownClaimId: own,
        canClaim: own === null,
        canEdit: mine && running(found) === 0,
        canDelete: mine,
        revision: revisions.get(found.id) ?? 1,
      },
    };
  };
  const settle = (found: Idea) =>
    Object.assign(found, {
      activeClaimCount: running(found),
      status: running(found) > 0 ? "being_made" : found.madeCount > 0 ? "made" : "open",
    });
  for (const id of world.claimed ?? []) {
    (claims[id] ??= []).unshift(claim(`claim-own-${id}`, "Demo Player", 24, 6 * 24));
    owned.set(id, `claim-own-${id}`);
    settle(ideas.find((one) => one.id === id)!);
  }
  /** Carries out a claim, release, link or edit the way the board does; answers its problem code, if any. */
  const act = (playerId: string, found: Idea, action: Record<string, unknown>): string | null => {
    const own = owned.get(found.id) ?? null;
    if (action.kind === "claim" && action.gameId === null) {
      if (own) return "already_claimed";
      const made = claim(`claim-${playerId}-${(claims[found.id] ?? []).length + 1}`, "Demo Player", 0, 7 * 24);
      (claims[found.id] ??= []).unshift(made);
      owned.set(found.id, made.id);
      settle(found);
    } else if (action.kind === "release" || action.kind === "link") {
      const held = (claims[found.id] ?? []).find((one) => one.id === action.claimId);
      if (!held || held.id !== own) return "claim_not_active";
      Object.assign(held, { state: action.kind === "release" ? "released" : "finished" });
      owned.delete(found.id);
      if (action.kind === "link") Object.assign(found, { madeCount: found.madeCount + 1 });
      settle(found);
    } else if (action.kind === "edit") {
      const revision = revisions.get(found.id) ?? 1;
      if (!(world.mine ?? []).includes(found.id)) return "forbidden";
      if (running(found) > 0) return "idea_claimed";
      if (action.expectedRevision !== revision) return "conflict";
      if (typeof action.title === "string") Object.assign(found, { title: action.title.trim() });
      if (typeof action.body === "string") Object.assign(found, { body: action.body.trim() });
      revisions.set(found.id, revision + 1);
    }
    return null;
  };

  native.script("desktop_idea", (args) => {
    const found = ideas.find((one) => one.id === args.ideaId);
    if (!found) return new Rejection("not_found");
    const action = args.action as Record<string, unknown>;
    if (action.kind === "like") {
      if (action.liked) liked.add(found.id);
      else liked.delete(found.id);
    }
    if (action.kind === "comment" && !keys.has(String(action.key))) {
      keys.add(String(action.key));
      (comments[found.id] ??= []).push({
        id: `c-${keys.size + 1}`,
        author: "Demo Player",
        authorId: String(args.playerId),
        body: String(action.body),
        createdAt: at(0),
      });
      Object.assign(found, { commentCount: comments[found.id]!.length });
    }
    const problem = act(String(args.playerId), found, action);
    if (problem) return new Rejection(problem);
    return viewOf(String(args.playerId), found);
  });
  native.script("desktop_idea_board", (args) => {
    const action = args.action as Record<string, unknown>;
    const playerId = String(args.playerId);
    if (action.kind === "image") return { kind: "image", playerId, imageId: `image-${++images}` };
    if (action.kind === "post") {
      const posted = idea(ideas.length + 1, {
        title: String(action.title),
        body: String(action.body),
        tags: action.tags as string[],
        images: action.imageIds as string[],
        likeCount: 0,
      });
      ideas.unshift(posted);
      return { kind: "posted", playerId, ideaId: posted.id };
    }
    if (action.kind === "mine") return { kind: "mine", playerId, items: [], nextCursor: null };
    return { kind: "candidates", playerId, games: CATALOG.slice(0, 2) };
  });
}
