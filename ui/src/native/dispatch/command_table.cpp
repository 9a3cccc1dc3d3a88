// The application's commands, one row each. A command is listed only once its body exists; until
// then a command the capabilities grant waits in the list of commands not yet built.

#include "orlume/native/assistant/commands.hpp"
#include "orlume/native/auth/commands.hpp"
#include "orlume/native/catalog/commands.hpp"
#include "orlume/native/commerce/commands.hpp"
#include "orlume/native/commerce/item_shop.hpp"
#include "orlume/native/connection/connect.hpp"
#include "orlume/native/dispatch/dispatch.hpp"
#include "orlume/native/game_checkout/commands.hpp"
#include "orlume/native/ideas/commands.hpp"
#include "orlume/native/library/commands.hpp"
#include "orlume/native/links/commands.hpp"
#include "orlume/native/links/website_commands.hpp"
#include "orlume/native/mods/commands.hpp"
#include "orlume/native/private_versions/commands.hpp"
#include "orlume/native/shell/quit_commands.hpp"
#include "orlume/native/shell/window_commands.hpp"
#include "orlume/native/social/commands.hpp"
#include "orlume/native/telemetry/analytics_commands.hpp"
#include "orlume/native/telemetry/crash_commands.hpp"
#include "orlume/native/telemetry/diagnostics_commands.hpp"
#include "orlume/native/update/commands.hpp"
#include "orlume/native/web_game/commands.hpp"

namespace orlume::native {

namespace {

using std::optional;
using std::string;

// A row names the function, where its arguments come from, and the name the page calls. The
// sources follow the order of the function's parameters: desktop_game_checkout takes a player id
// and then an action, so its row lists playerId before action. The page keys are part of the
// contract with the page, and channel_fault also looks for a channel's key among them, so renaming
// one means changing both sides. Functions that return an awaitable, such as
// desktop_game_checkout, go through task_command. Names must be unique, since the lookup stops at
// the first match and a second row would never run.
constexpr Command kCommands[] = {
    sync_command<&desktop_set_theme, CallingWindow, Page<"theme", optional<string>>,
                 Page<"background", platform::Color>>("desktop_set_theme"),
    sync_command<&desktop_quit_shown, State<Desktop>>("desktop_quit_shown"),
    task_command<&desktop_quit, AppHandle>("desktop_quit"),
    task_command<&desktop_connect, AppHandle, Page<"onStatus", platform::Channel>, State<DaemonLink>>(
        "desktop_connect"),
    sync_command<&desktop_open_website, AppHandle, Page<"destination", Unread<Destination>>>(
        "desktop_open_website"),
    sync_command<&desktop_toggle_fullscreen, CallingWindow>("desktop_toggle_fullscreen"),
    sync_command<&desktop_game_link, Page<"game", string>>("desktop_game_link"),
    sync_command<&desktop_take_link, State<Desktop>>("desktop_take_link"),
    sync_command<&desktop_analytics_preference, AppHandle, Page<"share", optional<bool>>>(
        "desktop_analytics_preference"),
    sync_command<&desktop_analytics, AppHandle, Page<"event", string>, Page<"properties", PageProperties>>(
        "desktop_analytics"),
    sync_command<&desktop_report_error, Page<"envelope", string>>("desktop_report_error"),
    task_command<&desktop_export_diagnostics, AppHandle>("desktop_export_diagnostics"),
    sync_command<&desktop_open_diagnostics, AppHandle>("desktop_open_diagnostics"),
    task_command<&update::desktop_update, AppHandle, Page<"action", update::Action>>("desktop_update"),
    task_command<&auth::desktop_sign_in, AppHandle, Page<"provider", orlume::auth::SignInProvider>>(
        "desktop_sign_in"),
    task_command<&auth::desktop_cancel_sign_in, AppHandle>("desktop_cancel_sign_in"),
    task_command<&auth::desktop_password_sign_in, AppHandle, Page<"email", string>,
                 Page<"password", orlume::auth::Password>>("desktop_password_sign_in"),
    task_command<&auth::desktop_sign_up, AppHandle, Page<"email", string>,
                 Page<"password", orlume::auth::Password>>("desktop_sign_up"),
    task_command<&auth::desktop_reset_password, AppHandle, Page<"email", string>>("desktop_reset_password"),
    task_command<&auth::desktop_sign_out, AppHandle>("desktop_sign_out"),
    task_command<&auth::desktop_sign_out_everywhere, AppHandle>("desktop_sign_out_everywhere"),
    task_command<&auth::desktop_onboarding, AppHandle, Page<"playerId", string>,
                 Page<"action", orlume::auth::onboarding::Action>>("desktop_onboarding"),
    task_command<&auth::desktop_settings, Page<"playerId", string>,
                 Page<"action", orlume::auth::settings::Action>>("desktop_settings"),
    task_command<&auth::desktop_referrals, Page<"playerId", string>,
                 Page<"action", orlume::auth::referrals::Action>>("desktop_referrals"),
    task_command<&auth::desktop_passport, Page<"playerId", string>, Page<"cursor", optional<string>>>(
        "desktop_passport"),
    task_command<&auth::desktop_passport_artwork, State<Desktop>, Page<"url", string>,
                 Page<"digest", string>>("desktop_passport_artwork"),
    task_command<&catalog::desktop_catalog, Page<"cursor", optional<string>>,
                 Page<"shelf", optional<orlume::catalog::Shelf>>>("desktop_catalog"),
    task_command<&catalog::desktop_artwork, State<Desktop>, Page<"path", string>>("desktop_artwork"),
    task_command<&catalog::desktop_game_detail, Page<"game", string>, Page<"playerId", optional<string>>>(
        "desktop_game_detail"),
    task_command<&catalog::desktop_game_comments, Page<"game", string>,
                 Page<"query", orlume::catalog::CommentsQuery>, Page<"playerId", optional<string>>>(
        "desktop_game_comments"),
    task_command<&catalog::desktop_game_updates, Page<"game", string>, Page<"cursor", optional<string>>,
                 Page<"playerId", optional<string>>>("desktop_game_updates"),
    task_command<&catalog::desktop_game_page, AppHandle, Page<"playerId", string>, Page<"gameId", string>,
                 Page<"action", orlume::auth::game_page::Action>>("desktop_game_page"),
    task_command<&catalog::desktop_saved_games, Page<"playerId", string>>("desktop_saved_games"),
    task_command<&catalog::desktop_discovery, Page<"playerId", string>,
                 Page<"action", orlume::auth::game_page::DiscoveryAction>>("desktop_discovery"),
    task_command<&catalog::desktop_front_page, Page<"playerId", optional<string>>>("desktop_front_page"),
    task_command<&catalog::desktop_store_events, Page<"playerId", optional<string>>,
                 Page<"events", std::vector<orlume::auth::store_events::Event>>>("desktop_store_events"),
    task_command<&catalog::desktop_remix, Page<"playerId", string>, Page<"gameId", string>>("desktop_remix"),
    task_command<&web_game::desktop_play_web_game, AppHandle, Page<"playerId", string>,
                 Page<"gameId", string>>("desktop_play_web_game"),
    task_command<&web_game::desktop_stop_web_game, AppHandle, Page<"playerId", string>,
                 Page<"gameId", string>, Page<"windowId", string>>("desktop_stop_web_game"),
    sync_command<&web_game::desktop_web_game_window, AppHandle, CallingWindow,
                 Page<"action", web_game::WindowAction>>("desktop_web_game_window"),
    task_command<&social::desktop_social, AppHandle, Page<"playerId", string>,
                 Page<"action", orlume::auth::social::Action>>("desktop_social"),
    task_command<&library::desktop_install, AppHandle, Page<"gameId", string>, Page<"title", string>,
                 Page<"artwork", optional<string>>>("desktop_install"),
    task_command<&library::desktop_download, AppHandle, Page<"gameId", string>,
                 Page<"action", orlume::library::Action>>("desktop_download"),
    task_command<&library::desktop_manage_library, Page<"action", orlume::library::manage::Management>>(
        "desktop_manage_library"),
    task_command<&library::desktop_move_library, AppHandle>("desktop_move_library"),
    task_command<&library::desktop_preferences, AppHandle, Page<"changes", optional<library::Changes>>>(
        "desktop_preferences"),
    task_command<&commerce::desktop_sparks, AppHandle, Page<"playerId", string>,
                 Page<"action", orlume::auth::sparks::Action>>("desktop_sparks"),
    task_command<&commerce::desktop_game_purchase, AppHandle, Page<"playerId", string>,
                 Page<"gameId", string>, Page<"action", orlume::auth::game_sales::Action>>(
        "desktop_game_purchase"),
    task_command<&ideas::desktop_ideas, Page<"query", orlume::catalog::IdeasQuery>, State<daemon::Deadlines>>(
        "desktop_ideas"),
    task_command<&ideas::desktop_idea, Page<"playerId", string>, Page<"ideaId", string>,
                 Page<"action", orlume::auth::ideas::Action>, State<daemon::Deadlines>>("desktop_idea"),
    task_command<&ideas::desktop_idea_board, Page<"playerId", string>,
                 Page<"action", orlume::auth::ideas::BoardAction>, State<daemon::Deadlines>>(
        "desktop_idea_board"),
    task_command<&commerce::desktop_checkout_state, AppHandle>("desktop_checkout_state"),
    task_command<&commerce::desktop_checkout_mount, AppHandle, Page<"id", std::uint64_t>>(
        "desktop_checkout_mount"),
    task_command<&commerce::desktop_checkout_close, AppHandle, Page<"id", std::uint64_t>>(
        "desktop_checkout_close"),
    task_command<&commerce::desktop_checkout_browser, AppHandle, Page<"id", std::uint64_t>>(
        "desktop_checkout_browser"),
    task_command<&purchase::desktop_game_checkout, Page<"playerId", string>,
                 Page<"action", orlume::auth::game_checkout::Action>>("desktop_game_checkout"),
    task_command<&purchase::desktop_purchase_message, AppHandle, CallingWindow,
                 Page<"message", purchase::Message>>("desktop_purchase_message"),
    task_command<&mods::desktop_mod, Page<"action", orlume::mods::Action>>("desktop_mod"),
    task_command<&private_versions::desktop_private_join, State<private_versions::Invitations>,
                 Page<"requestId", std::uint64_t>, Page<"playerId", string>>("desktop_private_join"),
    task_command<&private_versions::desktop_private_install, State<private_versions::Invitations>,
                 Page<"requestId", std::uint64_t>, Page<"playerId", string>>("desktop_private_install"),
    task_command<&private_versions::desktop_private_download, Page<"playerId", string>,
                 Page<"gameId", string>, Page<"releaseId", string>, Page<"action", orlume::library::Action>>(
        "desktop_private_download"),
    sync_command<&private_versions::desktop_private_close, State<private_versions::Invitations>,
                 Page<"requestId", std::uint64_t>>("desktop_private_close"),
    task_command<&commerce::desktop_store_items, Page<"cursor", optional<string>>,
                 Page<"game", optional<string>>, Page<"playerId", optional<string>>>("desktop_store_items"),
    task_command<&commerce::desktop_item_purchase, Page<"playerId", string>,
                 Page<"action", orlume::auth::items::Action>>("desktop_item_purchase"),
    task_command<&commerce::desktop_bundle_price, Page<"playerId", string>, Page<"gameId", string>,
                 Page<"key", string>>("desktop_bundle_price"),
    task_command<&commerce::desktop_owned_items, Page<"playerId", string>, Page<"gameId", string>>(
        "desktop_owned_items"),
    task_command<&commerce::desktop_purchases, Page<"playerId", string>,
                 Page<"action", orlume::auth::purchases::Action>>("desktop_purchases"),
    task_command<&assistant::desktop_assistant, Page<"playerId", string>,
                 Page<"action", orlume::auth::assistant::Action>>("desktop_assistant"),
    task_command<&assistant::desktop_assistant_turn, AppHandle, Page<"playerId", string>,
                 Page<"turn", orlume::auth::assistant::TurnRequest>, Page<"onEvent", platform::Channel>,
                 State<assistant::Turns>>("desktop_assistant_turn"),
    sync_command<&assistant::desktop_assistant_stop, Page<"key", string>, State<assistant::Turns>>(
        "desktop_assistant_stop"),
};

// Granted, without a row yet: none, every granted command has its row above (the command-map test
// holds the grants, the rows and this list together).
constexpr std::array<std::string_view, 0> kNotYetBuilt{};

}  // namespace

// The span points at a constant array with static storage, so it and the Command pointers found in
// it stay valid for the whole run. The array's length travels with the span, so a new row needs no
// count to be updated. invoke_handler passes this table to dispatch, which takes the table as a
// parameter and so works with a different one too.
std::span<const Command> commands() {
  return kCommands;
}

// The span is empty at present, so a loop over it does nothing. A name listed here gets no
// behaviour from it: find_command searches only the rows, so dispatch would return false for that
// name. Adding a name also means raising the array's size from 0, and giving a command its row
// means taking its name out again.
std::span<const std::string_view> commands_not_yet_built() {
  return kNotYetBuilt;
}

}  // namespace orlume::native
