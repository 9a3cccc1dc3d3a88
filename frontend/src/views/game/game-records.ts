// The game page's records as the page names them: the game detail, comments pages and the update
// history, generated from the native descriptions.

import type { CommentsQuery as NativeCommentsQuery } from "../../native/generated-records";

export type {
  CommentSort,
  Credits,
  GameComment,
  Plays,
  Rating,
  Trailer,
  UpdateHistory,
  Comments as CommentsPage,
  Detail as GameDetail,
  Update as GameUpdate,
} from "../../native/generated-records";

/** A read of top-level comments leaves `parent` out, which the native reader takes as none. */
export type CommentsQuery = Omit<NativeCommentsQuery, "parent"> & Partial<Pick<NativeCommentsQuery, "parent">>;
