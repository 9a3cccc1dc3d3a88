// desktop_play_web_game: reserves the game's window label, asks the daemon for the launch, and
// opens the window on the main thread, unless the registry changed meanwhile.

#include <variant>

#include "orlume/catalog/protocol.hpp"
#include "orlume/context/capabilities.hpp"
#include "orlume/library/protocol.hpp"
#include "orlume/library/web_game.hpp"
#include "orlume/native/kit/on_main.hpp"
#include "orlume/native/web_game/commands.hpp"
#include "orlume/native/web_game/games.hpp"
#include "web_game_key_script.hpp"

namespace orlume::native::web_game {
namespace {

using daemon::PageError;
using orlume::auth::web_game::Launch;
namespace open = web_game_lifetime::open;

constexpr daemon::Family<library::response::WebGame, orlume::catalog::response::GamePageRejected> WEB_GAME{};

constexpr std::string_view kSignInRequired = "sign_in_required";
constexpr std::string_view kInvalidResponse = "invalid_response";

web_game_lifetime::Opening reserve(Games& games, const std::string& player_id, const std::string& game_id) {
  return games.with_owner([&](Owner& owner) {
    auto opening = owner.windows.open(player_id, game_id);
    if (!std::holds_alternative<open::Refused>(opening)) owner.publish();
    return opening;
  });
}

void show_existing(const platform::App& app, const std::string& label) {
  auto window = app.window(label);
  if (!window) return;  // still being created, or going away
  (void)window->show();
  (void)window->focus();
}

platform::WindowSpec game_window(const Launch& launch, const std::string& label, const url::Url& address) {
  return platform::WindowSpec{
      .label = label,
      .title = launch.title,
      .url = address.href(),
      .width = 1280,
      .height = 800,
      .navigation_allowed =
          [launch](std::string_view target) {
            auto parsed = url::Url::parse(target);
            return parsed && orlume::auth::web_game::allows_navigation(launch, *parsed);
          },
      .init_script = std::string(kWebGameKeyScript),
      .file_drop = false,
      // The game's keys are the game's: no menu bar, and none of the application's shortcuts
      // (Ctrl+Q reaches the game instead of quitting); the key script adds the window's own few.
      .application_menu = false,
      // Third-party code: sandboxed, with its data apart from the application's and the security check's.
      .isolation = platform::Isolation::third_party,
      .pointer_lock = true,
  };
}

// On the main thread, holding the registry's lock from the check to the result, so the registry
// cannot change in between.
std::optional<std::string> create_window(const platform::App& app, Games& games, const Launch& launch,
                                         const std::string& label, const url::Url& address) {
  return games.with_owner([&](Owner& owner) -> std::optional<std::string> {
    if (!owner.windows.current(launch.player_id, launch.game_id, label)) return std::string(kSignInRequired);
    if (!app.create_window(game_window(launch, label, address))) return std::string(daemon::UNAVAILABLE);
    if (auto window = app.window(label)) (void)window->set_fullscreen(true);
    return std::nullopt;
  });
}

async::awaitable<Result<void, PageError>> launch_window(platform::App app, Games& games,
                                                        std::string player_id, std::string game_id,
                                                        std::string label) {
  auto asking =
      daemon::request(WEB_GAME, library::command::WebGame{.player_id = player_id, .game_id = game_id});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  Launch launch = std::move(reply->launch);
  if (launch.player_id != player_id || launch.game_id != game_id)
    co_return fail(PageError(daemon::UNAVAILABLE));
  // Only a web-game address opens: a bad reply must not open any page full screen.
  auto address = url::Url::parse(launch.url);
  if (!address || !context::is_web_game_address(*address)) co_return fail(PageError(kInvalidResponse));
  // Built before it is awaited: GCC 12 mishandles temporaries inside a co_await expression.
  auto creating = on_main<std::optional<std::string>>(
      app, [app, &games, launch = std::move(launch), label, address = std::move(*address)] {
        return create_window(app, games, launch, label, address);
      });
  auto created = co_await std::move(creating);
  if (!created) co_return fail(PageError(daemon::UNAVAILABLE));
  if (*created) co_return fail(PageError(std::move(**created)));
  co_return Result<void, PageError>{};
}

}  // namespace

async::awaitable<Result<void, PageError>> desktop_play_web_game(platform::App app, std::string player_id,
                                                                std::string game_id) {
  auto* games = app.state<Games>();
  if (games == nullptr) co_return fail(PageError(daemon::UNAVAILABLE));
  const auto opening = reserve(*games, player_id, game_id);
  if (std::holds_alternative<open::Refused>(opening)) co_return fail(PageError(kSignInRequired));
  if (const auto* existing = std::get_if<open::Existing>(&opening)) {
    show_existing(app, existing->label);
    co_return Result<void, PageError>{};
  }
  const std::string label = std::get<open::Opened>(opening).label;
  auto launching = launch_window(app, *games, std::move(player_id), std::move(game_id), label);
  auto launched = co_await std::move(launching);
  // Any failure frees the game's entry again.
  if (!launched) games->with_owner([&](Owner& owner) { owner.close(label); });
  co_return launched;
}

}  // namespace orlume::native::web_game
