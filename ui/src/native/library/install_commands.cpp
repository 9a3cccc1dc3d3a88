// desktop_install, desktop_download and desktop_manage_library: one install-family command each,
// with the analytics marks that tell the player's own downloads from automatic ones.

#include "orlume/library/protocol.hpp"
#include "orlume/native/library/commands.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native::library {

namespace {

namespace kinds = orlume::library;
using orlume::analytics::Analytics;

constexpr daemon::Family<kinds::response::Library, kinds::response::InstallRejected> INSTALL{
    .otherwise = "delivery_unavailable", .without_directory = "storage_unavailable"};

// The mark recorded before the daemon is asked; it stays whatever the daemon answers.
void mark_before(const platform::App& app, const std::string& game_id, records::Action action) {
  using enum records::Action;
  if (action == retry || action == repair || action == update)
    analytics::with(app, [&](Analytics& state) { state.requested(game_id); });
  if (action == cancel) analytics::with(app, [&](Analytics& state) { state.cancelled(game_id); });
}

}  // namespace

async::awaitable<Result<void, PageError>> install_command(protocol::Command command) {
  auto asking = daemon::request(INSTALL, std::move(command));
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  co_return Result<void, PageError>{};
}

async::awaitable<Result<void, PageError>> desktop_install(platform::App app, std::string game_id,
                                                          std::string title,
                                                          std::optional<std::string> artwork) {
  analytics::with(app, [&](Analytics& state) { state.requested(game_id); });
  // GCC 12 mishandles temporaries inside a co_await expression: the awaitable is named first.
  auto asking = install_command(kinds::command::Install{
      .game_id = std::move(game_id), .title = std::move(title), .artwork = std::move(artwork)});
  co_return co_await std::move(asking);
}

async::awaitable<Result<void, PageError>> desktop_download(platform::App app, std::string game_id,
                                                           records::Action action) {
  mark_before(app, game_id, action);
  auto asking = install_command(kinds::command::Download{.game_id = game_id, .action = action});
  auto done = co_await std::move(asking);
  // A play the daemon refused is no play.
  if (done && action == records::Action::play)
    analytics::with(app, [&](Analytics& state) { state.play(game_id); });
  co_return done;
}

async::awaitable<Result<void, PageError>> desktop_manage_library(records::manage::Management action) {
  if (std::holds_alternative<records::manage::MoveLibrary>(action))
    co_return fail(PageError(std::string_view("invalid_release")));
  auto asking = install_command(kinds::command::LibraryManage{.action = std::move(action)});
  co_return co_await std::move(asking);
}

}  // namespace orlume::native::library
