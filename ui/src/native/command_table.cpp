// The application's commands, one row each. A command is listed only once its body exists.

#include "orlume/native/analytics_commands.hpp"
#include "orlume/native/connection/connect.hpp"
#include "orlume/native/crash_commands.hpp"
#include "orlume/native/diagnostics_commands.hpp"
#include "orlume/native/dispatch.hpp"
#include "orlume/native/link_commands.hpp"
#include "orlume/native/quit_commands.hpp"
#include "orlume/native/update_commands.hpp"
#include "orlume/native/website_commands.hpp"
#include "orlume/native/window_commands.hpp"

namespace orlume::native {

namespace {

using std::optional;
using std::string;

// A row names the function, then where each argument comes from, in order, and last the command's
// name as text. Page entries are values the page sends under the quoted key; AppHandle,
// CallingWindow and State are supplied on the native side. For example, desktop_connect is given
// the app handle, the page's onStatus channel and the Desktop state. The quoted keys and names
// must match what the page sends, and the compiler cannot check that.
constexpr Command kCommands[] = {
    sync_command<&desktop_set_theme, CallingWindow, Page<"theme", optional<string>>,
                 Page<"background", platform::Color>>("desktop_set_theme"),
    sync_command<&desktop_quit_shown, State<Desktop>>("desktop_quit_shown"),
    task_command<&desktop_quit, AppHandle>("desktop_quit"),
    task_command<&desktop_connect, AppHandle, Page<"onStatus", platform::Channel>, State<Desktop>>(
        "desktop_connect"),
    sync_command<&desktop_open_website, AppHandle, Page<"destination", json::Value>>("desktop_open_website"),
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
};

}  // namespace

// The span points into a constant array with static storage, so it stays valid for the whole run
// and the caller owns nothing. Its length follows the array, so a new row needs no count changed.
std::span<const Command> commands() {
  return kCommands;
}

}  // namespace orlume::native
