// The services the shell gives every view through the view tree's shared context.

import { createContext } from "preact";
import { useContext } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import type { ArtworkCache } from "../kit/artwork-cache";
import type { PageSnapshot } from "../session/snapshot";
import type { ActionRunner } from "../state/action-runner";
import type { PageScope } from "./page-scope";
import type { Presentation } from "./presentation";
import type { PageName, Route, RouteParams } from "./route";

export interface SignInRequest {
  readonly title: string;
  /** Runs with the snapshot once a player is signed in. */
  readonly then?: (snapshot: PageSnapshot) => unknown;
}

export interface ShellServices {
  readonly client: CachedClient;
  /** The page's one artwork cache. */
  readonly artwork: ArtworkCache;
  readonly snapshot: PageSnapshot;
  readonly route: Route;
  /** The current page-stack entry's key, and what the page keeps for each entry (page-scope.ts). */
  readonly entryKey: number;
  readonly pageScope: PageScope;
  /** The key of the entry before the current one; null on the first. */
  readonly previousKey: number | null;
  /** The page-stack entry before the current one, which `back` returns to; null on the first. */
  readonly previousRoute: Route | null;
  navigate(page: PageName, params?: RouteParams): void;
  /** Changes members of the current route in place, without a new page-stack entry. */
  amendRoute(params: RouteParams): void;
  /** Whether a page has a view; a page without one is never offered. */
  hasView(page: PageName): boolean;
  back(): void;
  forward(): void;
  /** The page's action runner, shared with the overlays: its `run` and its busy id. */
  readonly runAction: ActionRunner["run"];
  readonly busyId: ActionRunner["busyId"];
  showError(text: string | null): void;
  requestSignIn(request?: Partial<SignInRequest>): void;
  readonly signInRequest: SignInRequest | null;
  closeSignIn(): void;
  readonly presentation: Presentation;
  setPresentation(next: Presentation): void;
  /** Flips the effective theme between dark and light (the palette's theme action). */
  flipTheme(): void;
}

export const ShellContext = createContext<ShellServices | null>(null);

export function useShell(): ShellServices {
  const services = useContext(ShellContext);
  if (!services) throw new Error("useShell is used outside the app root");
  return services;
}
