// What the app root does with an accepted link: one plain description per kind, carried out by the shell.

import type { Link } from "../native/records";
import type { PageName, RouteParams } from "./route";

export type LinkStep =
  | { readonly kind: "navigate"; readonly page: PageName; readonly params: RouteParams }
  | { readonly kind: "private_test"; readonly requestId: number }
  | { readonly kind: "game"; readonly game: string }
  | { readonly kind: "settings"; readonly section: string | null }
  | { readonly kind: "social"; readonly page: "messages" | "friends" | "party"; readonly link: Link };

const SOCIAL_PAGES: Readonly<Record<string, "messages" | "friends" | "party">> = {
  conversation: "messages",
  profile: "friends",
  invite: "party",
  party: "party",
};

/** The step for a link that passed the link check; null for anything else. */
export function linkStep(link: Link): LinkStep | null {
  switch (link.kind) {
    case "private_test":
      return { kind: "private_test", requestId: Number(link.requestId) };
    case "mod":
      return { kind: "navigate", page: "mods", params: { game: String(link.slug) } };
    case "game":
      return { kind: "game", game: String(link.game) };
    case "page":
      return {
        kind: "navigate",
        page: link.page === "games" ? "discover" : (String(link.page) as PageName),
        params: {},
      };
    case "settings":
      return { kind: "settings", section: typeof link.section === "string" ? link.section : null };
    default: {
      const page = SOCIAL_PAGES[link.kind];
      return page ? { kind: "social", page, link } : null;
    }
  }
}
