// The account's settings: one action forwarded as asked, the daemon's reply passed on.

#include "orlume/native/auth/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::auth {

namespace {

constexpr daemon::Family<protocol::response::Settings, protocol::response::SettingsRejected> SETTINGS{};

}  // namespace

async::awaitable<Result<orlume::auth::settings::Reply, PageError>> desktop_settings(
    std::string player_id, orlume::auth::settings::Action action) {
  auto asking = daemon::request(SETTINGS, protocol::command::Settings{.player_id = std::move(player_id),
                                                                       .action = std::move(action)});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  co_return std::move(reply->reply);
}

}  // namespace orlume::native::auth
