// desktop_stop_web_game and desktop_web_game_window: a stop destroys the game's window (no close
// request, so the main window stays where it is); the window's keys change its full screen or ask
// it to close as its close button would.

#include "orlume/native/kit/on_main.hpp"
#include "orlume/native/web_game/commands.hpp"
#include "orlume/native/web_game/games.hpp"

namespace orlume::native::web_game {
namespace {

// On the main thread: whether the stop succeeded.
bool stop_on_main(const platform::App& app, Games& games, const std::string& player_id,
                  const std::string& game_id, const std::string& window_id) {
  std::optional<platform::Window> window;
  const bool current = games.with_owner([&](Owner& owner) {
    if (!owner.windows.current(player_id, game_id, window_id)) return false;
    window = app.window(window_id);
    if (!window) owner.close(window_id);
    return true;
  });
  if (!current || !window) return true;
  // The entry is freed when the window-event hook sees the window destroyed.
  return app.run_on_main([window = std::move(*window)] { (void)window.destroy(); }).has_value();
}

bool belongs_to_registry(const platform::App& app, const std::string& label) {
  auto* games = app.state<Games>();
  return games != nullptr && games->with_owner([&](Owner& owner) { return owner.windows.has_label(label); });
}

}  // namespace

async::awaitable<Result<void, std::string>> desktop_stop_web_game(platform::App app, std::string player_id,
                                                                  std::string game_id,
                                                                  std::string window_id) {
  auto* games = app.state<Games>();
  if (games == nullptr) co_return fail(std::string(kStopFailed));
  // Built before it is awaited: GCC 12 mishandles temporaries inside a co_await expression.
  auto stopping = on_main<bool>(app, [app, games, player_id = std::move(player_id),
                                      game_id = std::move(game_id), window_id = std::move(window_id)] {
    return stop_on_main(app, *games, player_id, game_id, window_id);
  });
  auto stopped = co_await std::move(stopping);
  if (!stopped || !*stopped) co_return fail(std::string(kStopFailed));
  co_return Result<void, std::string>{};
}

Result<void, std::string> desktop_web_game_window(platform::App app, platform::Window window,
                                                  WindowAction action) {
  if (!belongs_to_registry(app, window.label())) return fail(std::string(kGameClosed));
  bool done = false;
  switch (action) {
    case WindowAction::exit_fullscreen:
      done = window.set_fullscreen(false).has_value();
      break;
    case WindowAction::toggle_fullscreen: {
      auto state = window.state();
      done = state && window.set_fullscreen(!state->fullscreen).has_value();
      break;
    }
    case WindowAction::close:
      // A request, posted: the window goes through its usual close path after this answer.
      done = app.run_on_main([window] { (void)window.close(); }).has_value();
      break;
  }
  if (!done) return fail(std::string(kWindowUnchanged));
  return {};
}

}  // namespace orlume::native::web_game
