// What one view area draws or knows for another, handed down: the registry, the one module that knows
// every view, fills each area's parts from its files, and the app root provides them. An area takes
// another's part here, never from that area's files (test/unit/view-areas.test.ts holds the rule).

import { createContext, type ComponentType, type JSX } from "preact";
import { useContext } from "preact/hooks";
import type { Detail as GameDetail } from "../native/generated-records";
import type { StoreItem } from "../native/shop-records";
import type { ReportKind } from "../native/social-records";
import type { Game } from "../native/store-records";
import type { Route } from "../shell/route";
import type { StoreServices } from "./store-services";

/** What a report is about: a player, a comment, an idea. */
export interface ReportSubject {
  readonly kind: ReportKind;
  readonly id: string;
  /** The word in the title: "Report " + label. */
  readonly label: string;
  readonly excerpt?: string | null;
}

/** A draft another view hands to the ideas' post page (the assistant's "post as idea"). */
export interface HandedDraft {
  readonly title: string;
  readonly pitch: string;
  readonly tags: readonly string[];
}

/** The store's catalogue as the game page reads it. */
export interface CatalogueView {
  readonly items: readonly Game[];
  readonly loading: boolean;
  readonly failed: boolean;
}

/** What an item card shows; an item the assistant picked may carry no more than its id, name and price. */
export type CardItem = Pick<StoreItem, "itemId" | "name" | "sparks"> &
  Partial<Pick<StoreItem, "description" | "image" | "offerId" | "listSparks" | "saleEndsAt">>;

export interface ItemCardProps {
  item: CardItem;
  owned: boolean;
  now: number;
  /** Without it the card offers no "Buy". */
  buyable: boolean;
  onOpen(): void;
  onBuy(): void;
}

/** The item a purchase left for the sparks page, reopened on the way back. */
export interface ReopenItem {
  readonly gameId: string;
  readonly itemId: string;
}

/** A mod's play dialog, opened by the mod's slug. */
export interface ModPlay {
  /** Opens the dialog; false when the mods table no longer lists the slug. */
  open(slug: string): boolean;
  /** The dialog while it is open, for the caller to draw. */
  readonly dialogView: JSX.Element | null;
}

/** The assistant as the palette hosts it. */
export interface PaletteAssistant {
  /** The palette offers its ask row (not while the assistant is restricted for the account's age). */
  readonly askOffered: boolean;
  /** The assistant's dock is open beside the palette. */
  readonly docked: boolean;
  ask(query: string): void;
  /** The palette opened: the panel moves into `host`, and `close` closes the palette. */
  opened(host: Element, close: () => void): void;
  closed(): void;
}

export interface ViewParts {
  readonly game: {
    /** The game page the store shows for a chosen game. */
    readonly Page: ComponentType<{
      route: Route;
      catalogue: CatalogueView;
      onClose(): void;
      /** A tag chosen on the page (breadcrumb, rail). */
      onTag(tag: string): void;
    }>;
    /** The game's detail for the page's connection and player; null until read. */
    useDetail(services: StoreServices, gameId: string): { readonly detail: GameDetail | null };
  };
  readonly sparks: {
    /** The purchase controls of a paid game the player does not own, and the owned or pending state. */
    readonly PurchaseArea: ComponentType<{ game: Game }>;
    /** Whether the signed-in player owns the game (from the game purchase state). */
    useOwns(gameId: string): boolean;
    readonly PriceBlock: ComponentType<{ game: Game; class?: string }>;
    /** The Sparks balance block of the account page. */
    readonly BalanceBlock: ComponentType;
    /** The balance as text ("…" until read, "Unavailable" after a failed read), keeping the state read. */
    useBalanceText(): string;
    /** "allowed", the reason this account may not spend sparks, or null while not known yet. */
    useSpendingEligibility(): string | null;
    /** The item shop's way to the sparks page: back on it, the player returns to the page left, `item` reopened. */
    useGoToSparks(): (name: string, item: ReopenItem | null) => void;
    /** The shared wallet, to read again after a purchase; null outside the sparks surface. */
    useWallet(): { walletChanged(): void } | null;
    /** The item to reopen after the way back from the sparks page, and the report that it was. */
    useReopenRequest(): { readonly item: ReopenItem | null; reopened(): void };
  };
  readonly social: {
    readonly ReportDialog: ComponentType<{ subject: ReportSubject; onClose(): void }>;
    /** "Friends and privacy", placed on the account page. */
    readonly FriendsPrivacy: ComponentType;
    readonly MicrophoneRow: ComponentType<{ gameId: string; installed: boolean; offline?: boolean }>;
    /** The invitation flow for a game (it asks a signed-out player to sign in first). */
    useInvite(): (game: Game) => void;
  };
  readonly shop: {
    /** "Content for this game": the game page's item-shop teaser. */
    readonly ContentRail: ComponentType<{ game: Game }>;
    readonly ItemCard: ComponentType<ItemCardProps>;
  };
  readonly mods: {
    /** The built-in mods, each as a card among games. */
    readonly cards: readonly Game[];
    usePlay(): ModPlay;
    /** The game page's remix block. */
    readonly RemixBlock: ComponentType<{ game: Game }>;
  };
  readonly assistant: {
    /** The panel inside the palette's dialog while the palette is open. */
    readonly InPalette: ComponentType;
    usePalette(): PaletteAssistant;
  };
  readonly ideas: {
    /** The home page's ideas row. */
    readonly IdeasRow: ComponentType<{ onIdea(id: string): void; onPostIdea(): void }>;
    /** Hands a draft to the post page; the caller then opens it. */
    useHandOver(): (draft: HandedDraft) => void;
  };
}

export const VIEW_PARTS = createContext<ViewParts | null>(null);

/** The parts the app root provided; throws outside the app root. */
export function useViewParts(): ViewParts {
  const parts = useContext(VIEW_PARTS);
  if (parts === null) throw new Error("The view parts are used outside the app root");
  return parts;
}
