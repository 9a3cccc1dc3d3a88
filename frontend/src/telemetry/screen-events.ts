// Which analytics events a route change sends. A pure table so the rules can be checked case by case.

export interface ScreenRoute {
  page: string;
  game?: string | null;
  via?: string | null;
  platform?: string | null;
  query?: string | null;
}

export type ScreenEvent = readonly [name: string, properties: Record<string, string>];

// These three copy the analytics catalogue (lib/analytics/catalog/product-events.json), which a unit
// test holds them against: its game id pattern, its screens and its platform keys.
export const GAME_ID = /^game_[0-9A-Za-z]{1,64}$/;
// A page outside the screens (ideas, mods, the shop...) sends no screen event, which the catalogue
// would refuse.
export const SCREENS: ReadonlySet<string> = new Set([
  "home",
  "discover",
  "store",
  "friends",
  "library",
  "you",
  "game",
  "downloads",
  "account",
  "sparks",
  "settings",
  "passport",
  "party",
  "messages",
  "search",
  "sign_in",
  "onboarding",
  "inbox",
]);
export const BROWSED_PLATFORMS: ReadonlySet<string> = new Set(["windows", "macos", "ios", "android", "web"]);

function gameSource(route: ScreenRoute): string {
  if (route.via) return route.via;
  if (route.page === "home") return "home";
  if (route.page === "library") return "library";
  if (route.platform) return "browse";
  if (route.query) return "search";
  return "store";
}

export function screenEvents(route: ScreenRoute): ScreenEvent[] {
  const screen = route.game ? "game" : route.page;
  const events: ScreenEvent[] = SCREENS.has(screen) ? [["$screen", { $screen_name: screen }]] : [];
  if (route.game && GAME_ID.test(route.game)) {
    events.push(["game_viewed", { game_id: route.game, source: gameSource(route) }]);
  } else if (route.page === "discover" && route.platform && BROWSED_PLATFORMS.has(route.platform)) {
    events.push(["platform_browsed", { browsed_platform: route.platform }]);
  }
  return events;
}
