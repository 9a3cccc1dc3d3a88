// The game page's records as the native side writes them: the game detail, comments pages and the
// update history. Every optional member is written, absent ones as null.

import type { Game } from "../../native/store-records";

export interface Credits {
  developer: string;
  publisher: string | null;
  franchise: string | null;
}

export interface Trailer {
  url: string;
  poster: string | null;
}

export interface Rating {
  averageTenths: number;
  votes: number;
  observedAt: string | null;
}

export interface Plays {
  total: number;
  since: string | null;
}

export interface GameComment {
  id: string;
  author: string | null;
  /** Null when the comment was removed. */
  body: string | null;
  score: number;
  replyCount: number;
  createdAt: string;
  edited: boolean;
}

export interface CommentsPage {
  total: number;
  items: GameComment[];
  nextCursor: string | null;
}

export type CommentSort = "new" | "top";

export interface CommentsQuery {
  sort: CommentSort;
  cursor?: string | null;
  parent?: string | null;
}

export interface GameUpdate {
  id: string;
  reason: string;
  activatedAt: string;
  title: string | null;
  markdown: string | null;
}

export interface UpdateHistory {
  items: GameUpdate[];
  nextCursor: string | null;
}

export interface GameDetail {
  game: Game;
  webPlayable: boolean;
  credits: Credits | null;
  trailers: Trailer[];
  likes: number | null;
  updates: GameUpdate[];
  comments: CommentsPage | null;
  rating: Rating | null;
  plays: Plays | null;
  moreFrom: { name: string; games: string[] } | null;
}
