#pragma once
// The web-game commands: play a published web game in a window of its own, stop it, and the game
// window's own keys (leave or toggle full screen, close).

#include <string>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::web_game {

enum class WindowAction { exit_fullscreen, toggle_fullscreen, close };

constexpr auto describe(json::tag<WindowAction>) {
  return json::enumeration<WindowAction>("native::web_game::WindowAction", json::single_key_form,
                                         json::named(WindowAction::exit_fullscreen, "exit_fullscreen"),
                                         json::named(WindowAction::toggle_fullscreen, "toggle_fullscreen"),
                                         json::named(WindowAction::close, "close"));
}

inline constexpr std::string_view kStopFailed = "Could not stop the game. Try again.";
inline constexpr std::string_view kGameClosed = "Game closed";
inline constexpr std::string_view kWindowUnchanged = "Could not change the game window";

// Fails with a game-page problem code.
async::awaitable<Result<void, daemon::PageError>> desktop_play_web_game(platform::App app,
                                                                        std::string player_id,
                                                                        std::string game_id);
async::awaitable<Result<void, std::string>> desktop_stop_web_game(platform::App app, std::string player_id,
                                                                  std::string game_id, std::string window_id);
// On the main thread, from the game window itself.
Result<void, std::string> desktop_web_game_window(platform::App app, platform::Window window,
                                                  WindowAction action);

}  // namespace orlume::native::web_game
