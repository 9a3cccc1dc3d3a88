// The store's records as the page reads them: games, catalogue pages, the front page, store events,
// the player's marks on a game and the discovery queue. The native writer writes every member, an
// absent optional one as null.

export interface Art {
  path: string;
  /** Percent of the width from the left edge to keep in view when the image is cropped. */
  focusX: number;
  /** Percent of the height from the top edge. */
  focusY: number;
}

export interface DesktopArt {
  keyArt?: Art | null;
  capsuleTall?: Art | null;
  capsuleWide?: Art | null;
  icon?: Art | null;
}

/** A money price in minor units of `currency`. */
export interface Price {
  currency: string;
  baseMinor: number;
  finalMinor: number;
  discountPercent: number;
  dealEndsAt?: string | null;
  purchasable: boolean;
}

export interface Game {
  id: string;
  title: string;
  subtitle: string;
  description: string;
  tags: string[];
  platforms: string[];
  accessModel: string;
  artwork?: string | null;
  price?: Price | null;
  slug?: string | null;
  publishedAt?: string | null;
  languages?: string[];
  minimumAge?: number | null;
  screenshots?: string[];
  fullScreenshots?: string[];
  art?: DesktopArt;
  upcoming?: boolean;
  spinnable?: boolean;
  inDevelopment?: boolean;
  /** Absent reads as true: only an explicit false keeps a game off the home page. */
  homeEligible?: boolean;
  earlyAccess?: boolean;
  releaseDate?: string | null;
}

export interface CatalogPage {
  items: Game[];
  nextCursor?: string | null;
}

export type Shelf = "in_development" | "discounted" | "under_ten";

export interface FrontPageRow {
  key: string;
  kind: string;
  title: string;
  tag?: string | null;
  items: Game[];
}

export interface FrontPage {
  lineupId: string;
  servedId?: string | null;
  platform: string;
  rows: FrontPageRow[];
}

export type StoreEventAction = "impression" | "open" | "view" | "play" | "download" | "install" | "save";

export type StoreSurface =
  "front_page" | "discovery" | "browse" | "search" | "tag" | "library" | "game_shelf" | "social" | "direct";

/** One engagement event; members that are not set are left out. */
export interface StoreEvent {
  action: StoreEventAction;
  gameId: string;
  surface: StoreSurface;
  servedId?: string;
  row?: string;
  list?: string;
  position?: number;
}

/** The player's marks on one game. */
export interface GameMarks {
  playerId: string;
  gameId: string;
  saved: boolean;
  liked: boolean;
  likes: number;
}

export interface Discovery {
  playerId: string;
  queueId?: string | null;
  gameIds: string[];
}

export type DiscoveryFeedback = "impression" | "open" | "skip" | "not_interested";

export type DiscoveryAction =
  { kind: "start" } | { kind: "feedback"; queueId: string; gameId: string; action: DiscoveryFeedback };
