// The ideas board's records as the page names them: ideas, their comments and claims, the board's
// pages and the replies of the ideas commands, all generated from the native descriptions.

export type {
  BoardAction,
  BoardReply,
  IdeaClaim,
  IdeaComment,
  IdeasReply,
  IdeaStatus,
  MineItem,
  Viewer,
  CatalogIdea as Idea,
  IdeasAction as IdeaAction,
  IdeasSnapshot as IdeaView,
} from "./generated-records";
