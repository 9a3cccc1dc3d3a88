// How the assistant reaches the rest of the page: an action becomes a navigation, a website
// destination or a hand-over to another page's surface, and the current page becomes a turn's
// context. A post-idea draft is handed to the ideas' post page; an invitation opens the party page.
// The shell's header asks here whether the assistant may open, and opens it.

import { useEffect, useState } from "preact/hooks";
import type { ThemePreference } from "../../shell/presentation";
import type { Route } from "../../shell/route";
import type { ShellServices } from "../../shell/services";
import type { HandedDraft } from "../../kit/view-parts";
import { modSlugOf } from "../../kit/game-rules";
import { type Action, WEBSITE_ROUTES } from "./assistant-reader";
import { ASSISTANT_STATE } from "./assistant-state";
import type { AssistantSnapshot } from "./assistant-store";

/**
 * Why the player may not use the assistant ("" when they may): the header's "Ask Orlume" hides while
 * restricted, the palette's ask row for age. Draws again only when the restriction changes.
 */
export function useAssistantRestriction(): AssistantSnapshot["restricted"] {
  const { store } = ASSISTANT_STATE.use();
  const [restricted, setRestricted] = useState<AssistantSnapshot["restricted"]>(store.state.get().restricted);
  useEffect(() => {
    const follow = () => setRestricted(store.state.get().restricted);
    follow();
    return store.state.subscribe(follow);
  }, [store]);
  return restricted;
}

/** Opens the dock (the account menu's "Ask Orlume"). */
export function useOpenAssistant(): () => void {
  const { store } = ASSISTANT_STATE.use();
  return () => store.expand();
}

const PAGE_ROUTES: Record<string, string> = {
  home: "home",
  store: "shop",
  games: "discover",
  search: "discover",
  library: "library",
  account: "account",
  purchases: "purchases",
  settings: "settings",
  friends: "friends",
  party: "party",
  sparks: "sparks",
  ideas: "ideas",
  idea: "ideas",
};

export function performAction(
  services: ShellServices,
  handOverIdea: (draft: HandedDraft) => void,
  action: Action,
): void {
  switch (action.type) {
    case "navigate": {
      const website = WEBSITE_ROUTES[action.route];
      if (website) return void services.client.openWebsite(website).catch(() => {});
      const page = PAGE_ROUTES[action.route] as Parameters<ShellServices["navigate"]>[0];
      const params =
        action.route === "games"
          ? { tag: action.params.tag ?? "" }
          : action.route === "search"
            ? { query: action.params.q }
            : action.route === "idea"
              ? { game: action.params.ideaId }
              : {};
      return services.navigate(page, params);
    }
    case "open_game": {
      const mod = modSlugOf(action.gameId);
      if (mod !== null) return services.navigate("mods", { game: mod });
      return services.navigate("home", { game: action.gameId, via: "assistant" });
    }
    case "open_item":
      return services.navigate("shop", { game: action.gameId, filter: action.itemId });
    case "open_post_idea":
      handOverIdea(action.draft);
      return services.navigate("ideas", { filter: "post" });
    case "open_invite":
      return services.navigate("party");
    case "set_experience":
      if (action.setting === "theme")
        services.setPresentation({ ...services.presentation, theme: action.value as ThemePreference });
      return;
  }
}

const PATHS: Record<string, string> = {
  home: "/",
  discover: "/games",
  library: "/library",
  shop: "/store",
  ideas: "/ideas",
  mods: "/mods",
  upcoming: "/upcoming",
  sparks: "/sparks",
  settings: "/settings",
  account: "/you",
  purchases: "/you/purchases",
  passport: "/you",
  friends: "/friends",
  party: "/party",
  messages: "/messages",
  inbox: "/inbox",
  queue: "/discover",
  roadmap: "/roadmap",
};
const PAGE_ID = /^[A-Za-z0-9_.:~-]{1,120}$/;

export function turnContext(route: Route): { path: string; gameId?: string; ideaId?: string } {
  // The page's item rides in `game` on every page, the idea's id included; the board's tabs are no ids.
  const id = route.game;
  if (id && PAGE_ID.test(id) && ["discover", "home", "shop", "ideas"].includes(route.page)) {
    const path = route.page === "ideas" ? `/ideas/${id}` : route.page === "shop" ? `/games/${id}/shop` : `/games/${id}`;
    if (route.page !== "ideas" && /^game_[A-Za-z0-9_-]{1,60}$/.test(id)) return { path, gameId: id };
    if (route.page === "ideas" && /^idea_[A-Za-z0-9_-]{1,60}$/.test(id)) return { path, ideaId: id };
    return { path };
  }
  return { path: PATHS[route.page] ?? "/" };
}
