// The store's records as the page names them: games, catalogue pages, the front page, store events,
// the player's marks on a game and the discovery queue, all generated from the native descriptions.

export type {
  Art,
  CatalogPage,
  DesktopArt,
  DiscoveryAction,
  GamePageAction,
  Price,
  Shelf,
  CatalogGame as Game,
  DiscoveryEvent as DiscoveryFeedback,
  Event as StoreEvent,
  FrontPageFrontPage as FrontPage,
  GamePageDiscovery as Discovery,
  GamePageSnapshot as GameMarks,
  Row as FrontPageRow,
  StoreEventsAction as StoreEventAction,
  Surface as StoreSurface,
} from "./generated-records";
