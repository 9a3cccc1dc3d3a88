// The ideas board's commands over a small board in memory: pages of ideas, one idea in full with its
// claims (deadlines relative to `now`), the player's view with likes, comments posted by key, image
// uploads and posts. Tests fail single calls with `rejectOnce` and hold them with `hold`.

import type { Idea, IdeaClaim, IdeaComment } from "../../src/views/ideas/idea-rules";
import { Rejection, type FakeNative } from "./fake-native";
import { CATALOG } from "./fake-store";

export interface IdeasWorld {
  /** The clock the claims' deadlines are set from (ms since the epoch); the page's own clock by default. */
  now?: number;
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
  const claim = (id: string, claimant: string | null, claimedHoursAgo: number, leftHours: number, state = "active"): IdeaClaim => ({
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
      return { kind: "one", idea: found, comments: comments[found.id] ?? [], made: found.madeCount > 0 ? [CATALOG[0]] : [], claims: claims[found.id] ?? [] };
    }
    const listed = ideas.filter((one) => query.status === null || one.status === query.status);
    return { kind: "page", items: listed, nextCursor: null };
  });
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
      (comments[found.id] ??= []).push({ id: `c-${keys.size + 1}`, author: "Demo Player", authorId: String(args.playerId), body: String(action.body), createdAt: at(0) });
      Object.assign(found, { commentCount: comments[found.id]!.length });
    }
    return {
      playerId: args.playerId,
      ideaId: found.id,
      liked: liked.has(found.id),
      likes: found.likeCount + (liked.has(found.id) ? 1 : 0),
      viewer: { ownClaimId: null, canClaim: true, canEdit: false, canDelete: false, revision: 1 },
    };
  });
  native.script("desktop_idea_board", (args) => {
    const action = args.action as Record<string, unknown>;
    const playerId = args.playerId;
    if (action.kind === "image") return { kind: "image", playerId, imageId: `image-${++images}` };
    if (action.kind === "post") {
      const posted = idea(ideas.length + 1, { title: String(action.title), body: String(action.body), tags: action.tags as string[], images: action.imageIds as string[], likeCount: 0 });
      ideas.unshift(posted);
      return { kind: "posted", playerId, ideaId: posted.id };
    }
    if (action.kind === "mine") return { kind: "mine", playerId, items: [], nextCursor: null };
    return { kind: "candidates", playerId, games: CATALOG.slice(0, 2) };
  });
}
