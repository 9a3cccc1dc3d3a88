// The one typed map of the native commands the main page calls and the events it hears.
// `invoke` and `listen` take their argument and payload types from here.

import type { ReferralAction, SettingsAction } from "./account-records";
import type { Channel } from "./bridge";
import type { ChannelMessages, CommandReplies, Events } from "./generated-records";
import type {
  DesktopPreferencesChanges,
  Json,
  LibraryAction,
  Management,
  OnboardingAction,
  SignInProvider,
} from "./records";
import type { ItemAction } from "./shop-records";
import type { SocialAction } from "./social-records";
import type { DiscoveryAction, Shelf, StoreEvent } from "./store-records";

type PlayerId = { playerId: string };
type Action = { action: Json };

/** name: arguments. */
interface CommandArguments {
  desktop_connect: { onStatus: Channel<ChannelMessages["desktop_connect"]["onStatus"]> };
  desktop_quit: {};
  desktop_update: { action: "status" | "restart" | "retry" };
  desktop_set_theme: { theme: "light" | "dark" | null; background: string };
  desktop_quit_shown: {};
  desktop_open_website: { destination: Json };
  desktop_toggle_fullscreen: {};
  desktop_game_link: { game: string };
  desktop_take_link: {};
  desktop_settings: PlayerId & { action: SettingsAction };
  desktop_referrals: PlayerId & { action: ReferralAction };
  desktop_passport: PlayerId & { cursor: string | null };
  desktop_passport_artwork: { url: string; digest: string };
  desktop_sign_in: { provider: SignInProvider };
  desktop_password_sign_in: { email: string; password: string };
  desktop_sign_up: { email: string; password: string };
  desktop_reset_password: { email: string };
  desktop_cancel_sign_in: {};
  desktop_sign_out: {};
  desktop_sign_out_everywhere: {};
  desktop_onboarding: PlayerId & { action: OnboardingAction };
  desktop_catalog: { cursor?: string; shelf?: Shelf };
  desktop_artwork: { path: string };
  desktop_game_detail: { game: string; playerId: string | null };
  desktop_remix: PlayerId & { gameId: string };
  desktop_game_comments: { game: string; query: Json; playerId: string | null };
  desktop_game_updates: { game: string; cursor: string | null; playerId: string | null };
  desktop_store_items: { cursor: string | null; game: string | null; playerId: string | null };
  desktop_game_page: PlayerId & { gameId: string } & Action;
  desktop_saved_games: PlayerId;
  desktop_front_page: { playerId: string | null };
  desktop_store_events: { playerId: string | null; events: StoreEvent[] };
  desktop_discovery: PlayerId & { action: DiscoveryAction };
  desktop_install: { gameId: string; title: string; artwork: string | null };
  desktop_mod: Action;
  desktop_download: { gameId: string; action: LibraryAction };
  desktop_private_download: PlayerId & { gameId: string; releaseId: string; action: string };
  desktop_private_install: PlayerId & { requestId: number };
  desktop_private_close: { requestId: number };
  desktop_private_join: PlayerId & { requestId: number };
  desktop_preferences: { changes: DesktopPreferencesChanges | null };
  desktop_move_library: {};
  desktop_manage_library: { action: Management };
  desktop_stop_web_game: PlayerId & { gameId: string; windowId: string };
  desktop_play_web_game: PlayerId & { gameId: string };
  /** Called only by the key script of a game window, never by this page. */
  desktop_web_game_window: { action: "exit_fullscreen" | "toggle_fullscreen" | "close" };
  desktop_social: PlayerId & { action: SocialAction };
  desktop_purchases: PlayerId & Action;
  desktop_item_purchase: PlayerId & { action: ItemAction };
  desktop_bundle_price: PlayerId & { gameId: string; key: string };
  desktop_owned_items: PlayerId & { gameId: string };
  desktop_sparks: PlayerId & Action;
  desktop_game_purchase: PlayerId & { gameId: string } & Action;
  desktop_game_checkout: PlayerId & Action;
  /** Only from a purchase window ("purchase-<epoch>"); the main page never sends it. */
  desktop_purchase_message: { message: Json };
  desktop_checkout_browser: { id: number };
  desktop_checkout_close: { id: number };
  desktop_checkout_mount: { id: number };
  desktop_checkout_state: {};
  desktop_ideas: { query: Json };
  desktop_idea: PlayerId & { ideaId: string } & Action;
  desktop_idea_board: PlayerId & Action;
  desktop_assistant_stop: { key: string };
  desktop_assistant_turn: PlayerId & { turn: Json; onEvent: Channel<Json> };
  desktop_assistant: PlayerId & Action;
  desktop_export_diagnostics: {};
  desktop_open_diagnostics: {};
  desktop_report_error: { envelope: string };
  desktop_analytics: { event: string; properties: Record<string, Json> };
  desktop_analytics_preference: { share: boolean | null };
}

/**
 * name: [arguments, reply]. Each reply is the record the native body returns, generated from its
 * description (`CommandReplies`), never typed here by hand; a name the program's bodies do not
 * answer has no reply there and fails `tsc`.
 */
export type Commands = { [K in keyof CommandArguments]: [CommandArguments[K], CommandReplies[K]] };

export type CommandName = keyof Commands;
export type ArgsOf<K extends CommandName> = Commands[K][0];
export type ReplyOf<K extends CommandName> = Commands[K][1];

/** event name: payload, as the program's push table declares each event. */
export type { Events };

export type EventName = keyof Events;
