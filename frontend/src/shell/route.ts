// The route record and the page stack: the shell's own history, with no URL router behind it.

export const PAGE_NAMES = [
  "home",
  "discover",
  "library",
  "downloads",
  "queue",
  "mods",
  "shop",
  "sparks",
  "purchases",
  "passport",
  "friends",
  "party",
  "messages",
  "inbox",
  "ideas",
  "upcoming",
  "roadmap",
  "press",
  "brand",
  "account",
  "settings",
] as const;

export type PageName = (typeof PAGE_NAMES)[number];

export interface Route {
  readonly page: PageName;
  readonly game: string | null;
  readonly tag: string;
  readonly query: string;
  readonly platform: string;
  readonly filter: string;
  /** How a game page was reached ("link", "search", "discover" …). */
  readonly via?: string;
}

export type RouteParams = Partial<Omit<Route, "page">>;

export const DEFAULT_ROUTE: Route = Object.freeze({
  page: "home",
  game: null,
  tag: "",
  query: "",
  platform: "",
  filter: "",
});

/** The default route, then `params`, then `page`. */
export function routeTo(page: PageName, params: RouteParams = {}): Route {
  return Object.freeze({ ...DEFAULT_ROUTE, ...params, page });
}

export const STACK_LIMIT = 50;

export interface PageStack {
  readonly entries: readonly Route[];
  /** Each entry's key, never reused: what the page keeps for an entry is filed under it. */
  readonly keys: readonly number[];
  readonly index: number;
}

export const INITIAL_STACK: PageStack = Object.freeze({ entries: [DEFAULT_ROUTE], keys: [0], index: 0 });

export function currentRoute(stack: PageStack): Route {
  return stack.entries[stack.index] ?? DEFAULT_ROUTE;
}

export function currentKey(stack: PageStack): number {
  return stack.keys[stack.index] ?? 0;
}

/** Drops the forward entries, appends `route`, keeps the last 50 and makes the new last one current. */
export function push(stack: PageStack, route: Route): PageStack {
  const kept = stack.index + 1;
  const key = Math.max(...stack.keys) + 1;
  const entries = [...stack.entries.slice(0, kept), route].slice(-STACK_LIMIT);
  const keys = [...stack.keys.slice(0, kept), key].slice(-STACK_LIMIT);
  return { entries, keys, index: entries.length - 1 };
}

/** Changes members of the current entry's route in place: the same entry, no new one. */
export function amend(stack: PageStack, params: RouteParams): PageStack {
  const route = currentRoute(stack);
  const entries = stack.entries.map((entry, index) =>
    index === stack.index ? routeTo(route.page, { ...route, ...params }) : entry,
  );
  return { ...stack, entries };
}

/** Moves the current index by `step`; at either end nothing changes (the same stack is returned). */
export function move(stack: PageStack, step: -1 | 1): PageStack {
  const index = stack.index + step;
  return index < 0 || index >= stack.entries.length ? stack : { ...stack, index };
}
