// The page-to-view table. Each page's view lives in a folder of its area beside this file
// (src/views/<area>/) and registers here; a page without a view has no entry in the header or the
// menus, so the shell never offers a page it cannot show. This is the one module that knows every
// view: views reach the others' pages through the shell's `hasView` and `navigate`, never through here.

import { h, type ComponentChildren, type ComponentType } from "preact";
import type { CachedClient } from "../client/layers";
import type { DomainSlot } from "../state/domain-state";
import type { AccountGateSurface, PaletteDialogProps, SignInDialogProps, ViewProps } from "../kit/view-types";
import { VIEW_PARTS, type ViewParts } from "../kit/view-parts";
import type { PageScope } from "../shell/page-scope";
import type { PageName } from "../shell/route";
import { AccountGateNotices, AccountGatePages, AccountGateProvider } from "./account/AccountGate";
import { AccountPage } from "./account/AccountPage";
import { PassportPage } from "./account/PassportPage";
import { ShellSignInDialog } from "./account/SignInDialog";
import { AssistantPanel } from "./assistant/AssistantPanel";
import { ASSISTANT_PARTS } from "./assistant/assistant-parts";
import { useAssistantRestriction, useOpenAssistant } from "./assistant/assistant-shell";
import { ASSISTANT_STATE, createAssistantState } from "./assistant/assistant-state";
import { GAME_PARTS } from "./game/game-parts";
import { IdeasView } from "./ideas/IdeasView";
import { IDEAS_PARTS } from "./ideas/ideas-parts";
import { createIdeasState, IDEAS_STATE } from "./ideas/ideas-state";
import { createLibraryPageState, LIBRARY_STATE } from "./library/library-page-state";
import { BrandPage } from "./info/BrandPage";
import { PressPage } from "./info/PressPage";
import { RoadmapPage } from "./info/RoadmapPage";
import { DownloadsPage } from "./library/DownloadsPage";
import { LibraryPage } from "./library/LibraryPage";
import { GameCheckoutPrompt } from "./commerce/GameCheckoutPrompt";
import { ModsPage } from "./mods/ModsPage";
import { MODS_PARTS } from "./mods/mods-parts";
import { PaletteDialog } from "./palette/Palette";
import { createPaletteState, PALETTE_STATE } from "./palette/palette-state";
import { PaletteTrigger } from "./palette/PaletteTrigger";
import { PurchasesPage } from "./account/purchases/PurchasesPage";
import { SettingsPage } from "./settings/SettingsPage";
import { ShopPage } from "./shop/ShopPage";
import { createShopState, SHOP_STATE } from "./shop/shop-context";
import { SHOP_PARTS } from "./shop/shop-parts";
import { SocialPages } from "./social/SocialPages";
import { createSocialPageState, SOCIAL_STATE } from "./social/social-page-state";
import { SOCIAL_PARTS } from "./social/social-parts";
import { SocialSurface } from "./social/SocialSurface";
import { SparksPage } from "./sparks/SparksPage";
import { createSparksPageState, SPARKS_STATE } from "./sparks/sparks-page-state";
import { SPARKS_PARTS } from "./sparks/sparks-parts";
import { SparksProvider, useSparksBalance } from "./sparks/SparksProvider";
import { DiscoveryQueuePage } from "./store/queue/DiscoveryQueuePage";
import { GamesPage, HomePage } from "./store/StoreView";
import { UpcomingPage } from "./store/upcoming/UpcomingPage";

export const PAGE_VIEWS: Partial<Record<PageName, ComponentType<ViewProps>>> = {
  home: HomePage,
  discover: GamesPage,
  queue: DiscoveryQueuePage,
  upcoming: UpcomingPage,
  mods: ModsPage,
  // One component for the four social pages, so their shared state lives across them.
  friends: SocialPages,
  party: SocialPages,
  messages: SocialPages,
  inbox: SocialPages,
  library: LibraryPage,
  downloads: DownloadsPage,
  settings: SettingsPage,
  account: AccountPage,
  passport: PassportPage,
  ideas: IdeasView,
  sparks: SparksPage,
  shop: ShopPage,
  purchases: PurchasesPage,
  roadmap: RoadmapPage,
  press: PressPage,
  brand: BrandPage,
};

export function hasView(page: PageName): boolean {
  return PAGE_VIEWS[page] !== undefined;
}

/** Each domain's page-wide state, made once by the app root and provided to that domain's views. */
export function createDomainStates(client: CachedClient, scope: PageScope) {
  return {
    shop: createShopState(scope),
    palette: createPaletteState(client, MODS_PARTS.cards),
    ideas: createIdeasState(),
    library: createLibraryPageState(),
    social: createSocialPageState(),
    sparks: createSparksPageState(scope),
    assistant: createAssistantState(client),
  };
}

export type DomainStates = ReturnType<typeof createDomainStates>;

/** What each area draws or knows for the others' pages, handed down with the domains' states. */
export const PAGE_VIEW_PARTS: ViewParts = {
  game: GAME_PARTS,
  sparks: SPARKS_PARTS,
  social: SOCIAL_PARTS,
  shop: SHOP_PARTS,
  mods: MODS_PARTS,
  ideas: IDEAS_PARTS,
  assistant: ASSISTANT_PARTS,
};

/** Wraps `inner` in the slot's provider of `value`. */
const provide =
  <T>(slot: DomainSlot<T>, value: T) =>
  (inner: ComponentChildren) =>
    h(slot.context.Provider, { value }, inner);

/** Provides each domain's state through its slot, and the areas' parts, to the tree below (the app root's). */
export function DomainStatesProvider({ states, children }: { states: DomainStates; children: ComponentChildren }) {
  const providers = [
    (inner: ComponentChildren) => h(VIEW_PARTS.Provider, { value: PAGE_VIEW_PARTS }, inner),
    provide(SHOP_STATE, states.shop),
    provide(PALETTE_STATE, states.palette),
    provide(IDEAS_STATE, states.ideas),
    provide(LIBRARY_STATE, states.library),
    provide(SOCIAL_STATE, states.social),
    provide(SPARKS_STATE, states.sparks),
    provide(ASSISTANT_STATE, states.assistant),
  ];
  return providers.reduceRight<ComponentChildren>((inner, wrap) => wrap(inner), children);
}

export const APP_SURFACES: {
  signInDialog?: ComponentType<SignInDialogProps>;
  /** The search box: its trigger in the header, and its dialog drawn beside the pages. */
  palette?: { Trigger: ComponentType; Dialog: ComponentType<PaletteDialogProps> };
  accountGate?: AccountGateSurface;
  /** Drawn in the notices area after the account gate's: invitation toast, invite dialog, consent prompts. */
  socialNotices?: ComponentType;
  /** Wraps the shell: the shared sparks state, the payment dialog and the pack-return tracking. */
  sparks?: ComponentType<{ children: ComponentChildren }>;
  /** A hook giving the known sparks balance, for the header's Sparks button inside the sparks surface. */
  useSparksBalance?: () => number | null;
  /** Drawn last in the notices area: a running game's purchase prompt. */
  purchasePrompt?: ComponentType;
  /** "Ask Orlume" over every page, how the header opens it, and why it may not ("" when it may). */
  assistant?: { Panel: ComponentType; useOpen(): () => void; useRestriction(): "" | "age" | "social" };
} = {
  signInDialog: ShellSignInDialog,
  accountGate: { Provider: AccountGateProvider, Pages: AccountGatePages, Notices: AccountGateNotices },
  socialNotices: SocialSurface,
  sparks: SparksProvider,
  useSparksBalance,
  purchasePrompt: GameCheckoutPrompt,
  assistant: { Panel: AssistantPanel, useOpen: useOpenAssistant, useRestriction: useAssistantRestriction },
  palette: { Trigger: PaletteTrigger, Dialog: PaletteDialog },
};
