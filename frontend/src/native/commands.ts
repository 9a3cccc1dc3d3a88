// The one typed map of the native commands the main page calls and the events it hears.
// `invoke` and `listen` take their argument and payload types from here.

import type { PassportPage, ReferralAction, ReferralSnapshot, SettingsAction, SettingsReply } from "./account-records";
import type { Channel } from "./bridge";
import type {
  AssistantReply,
  AuthPrivateVersionsSnapshot,
  BoardReply,
  Comments,
  Detail,
  GameSalesSnapshot,
  IdeasReply,
  IdeasSnapshot,
  ModsSnapshot,
  PurchasesReply,
  SparksSnapshot,
  UpdateHistory,
} from "./generated-records";
import type {
  CheckoutView,
  Connection,
  DesktopPreferences,
  DesktopPreferencesChanges,
  GameCheckoutSnapshot,
  Json,
  LibraryAction,
  Link,
  Management,
  OnboardingAction,
  OnboardingSnapshot,
  SavedGames,
  SignInProvider,
  SignUpOutcome,
  UpdateAvailable,
} from "./records";
import type { BundlePrice, ItemAction, ItemPage, ItemShopState, OwnedItems } from "./shop-records";
import type { SocialAction, SocialReply } from "./social-records";
import type { CatalogPage, Discovery, DiscoveryAction, FrontPage, GameMarks, Shelf, StoreEvent } from "./store-records";

type PlayerId = { playerId: string };
type Action = { action: Json };

/** name: [arguments, reply] */
export interface Commands {
  desktop_connect: [{ onStatus: Channel<Connection> }, null];
  desktop_quit: [{}, null];
  desktop_update: [{ action: "status" | "restart" | "retry" }, UpdateAvailable | null];
  desktop_set_theme: [{ theme: "light" | "dark" | null; background: string }, null];
  desktop_quit_shown: [{}, null];
  desktop_open_website: [{ destination: Json }, null];
  desktop_toggle_fullscreen: [{}, null];
  desktop_game_link: [{ game: string }, string];
  desktop_take_link: [{}, Link | null];
  desktop_settings: [PlayerId & { action: SettingsAction }, SettingsReply];
  desktop_referrals: [PlayerId & { action: ReferralAction }, ReferralSnapshot];
  desktop_passport: [PlayerId & { cursor: string | null }, PassportPage];
  desktop_passport_artwork: [{ url: string; digest: string }, string];
  desktop_sign_in: [{ provider: SignInProvider }, null];
  desktop_password_sign_in: [{ email: string; password: string }, null];
  desktop_sign_up: [{ email: string; password: string }, SignUpOutcome];
  desktop_reset_password: [{ email: string }, null];
  desktop_cancel_sign_in: [{}, null];
  desktop_sign_out: [{}, null];
  desktop_sign_out_everywhere: [{}, null];
  desktop_onboarding: [PlayerId & { action: OnboardingAction }, OnboardingSnapshot];
  desktop_catalog: [{ cursor?: string; shelf?: Shelf }, CatalogPage];
  desktop_artwork: [{ path: string }, string];
  desktop_game_detail: [{ game: string; playerId: string | null }, Detail];
  desktop_remix: [PlayerId & { gameId: string }, Json];
  desktop_game_comments: [{ game: string; query: Json; playerId: string | null }, Comments];
  desktop_game_updates: [{ game: string; cursor: string | null; playerId: string | null }, UpdateHistory];
  desktop_store_items: [{ cursor: string | null; game: string | null; playerId: string | null }, ItemPage];
  desktop_game_page: [PlayerId & { gameId: string } & Action, GameMarks];
  desktop_saved_games: [PlayerId, SavedGames];
  desktop_front_page: [{ playerId: string | null }, FrontPage];
  desktop_store_events: [{ playerId: string | null; events: StoreEvent[] }, null];
  desktop_discovery: [PlayerId & { action: DiscoveryAction }, Discovery];
  desktop_install: [{ gameId: string; title: string; artwork: string | null }, null];
  desktop_mod: [Action, ModsSnapshot];
  desktop_download: [{ gameId: string; action: LibraryAction }, null];
  desktop_private_download: [PlayerId & { gameId: string; releaseId: string; action: string }, null];
  desktop_private_install: [PlayerId & { requestId: number }, null];
  desktop_private_close: [{ requestId: number }, null];
  desktop_private_join: [PlayerId & { requestId: number }, AuthPrivateVersionsSnapshot];
  desktop_preferences: [{ changes: DesktopPreferencesChanges | null }, DesktopPreferences];
  desktop_move_library: [{}, null];
  desktop_manage_library: [{ action: Management }, null];
  desktop_stop_web_game: [PlayerId & { gameId: string; windowId: string }, null];
  desktop_play_web_game: [PlayerId & { gameId: string }, null];
  /** Called only by the key script of a game window, never by this page. */
  desktop_web_game_window: [{ action: "exit_fullscreen" | "toggle_fullscreen" | "close" }, null];
  desktop_social: [PlayerId & { action: SocialAction }, SocialReply];
  desktop_purchases: [PlayerId & Action, PurchasesReply];
  desktop_item_purchase: [PlayerId & { action: ItemAction }, ItemShopState];
  desktop_bundle_price: [PlayerId & { gameId: string; key: string }, BundlePrice];
  desktop_owned_items: [PlayerId & { gameId: string }, OwnedItems];
  desktop_sparks: [PlayerId & Action, SparksSnapshot];
  desktop_game_purchase: [PlayerId & { gameId: string } & Action, GameSalesSnapshot];
  desktop_game_checkout: [PlayerId & Action, GameCheckoutSnapshot];
  /** Only from a purchase window ("purchase-<epoch>"); the main page never sends it. */
  desktop_purchase_message: [{ message: Json }, null];
  desktop_checkout_browser: [{ id: number }, null];
  desktop_checkout_close: [{ id: number }, null];
  desktop_checkout_mount: [{ id: number }, null];
  desktop_checkout_state: [{}, CheckoutView | null];
  desktop_ideas: [{ query: Json }, IdeasReply];
  desktop_idea: [PlayerId & { ideaId: string } & Action, IdeasSnapshot];
  desktop_idea_board: [PlayerId & Action, BoardReply];
  desktop_assistant_stop: [{ key: string }, null];
  desktop_assistant_turn: [PlayerId & { turn: Json; onEvent: Channel<Json> }, null];
  desktop_assistant: [PlayerId & Action, AssistantReply];
  desktop_export_diagnostics: [{}, null];
  desktop_open_diagnostics: [{}, null];
  desktop_report_error: [{ envelope: string }, null];
  desktop_analytics: [{ event: string; properties: Record<string, Json> }, null];
  desktop_analytics_preference: [{ share: boolean | null }, { eligible: boolean; share: boolean } | null];
}

export type CommandName = keyof Commands;
export type ArgsOf<K extends CommandName> = Commands[K][0];
export type ReplyOf<K extends CommandName> = Commands[K][1];

/** event name: payload */
export interface Events {
  "desktop-update": UpdateAvailable | null;
  "desktop-quit-requested": null;
  "desktop-link": null;
  "desktop-checkout": CheckoutView | null;
}

export type EventName = keyof Events;
