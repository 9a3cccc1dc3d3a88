// The account's settings: one action forwarded as asked, the daemon's reply passed on.

#include "orlume/native/auth/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::auth {

namespace {

constexpr daemon::Family<protocol::response::Settings, protocol::response::SettingsRejected> SETTINGS{};

}  // namespace

async::awaitable<Result<orlume::auth::settings::Reply, PageError>> desktop_settings(
    std::string player_id, orlume::auth::settings::Action action) {
  return daemon::request_member(
      SETTINGS, protocol::command::Settings{.player_id = std::move(player_id), .action = std::move(action)},
      &protocol::response::Settings::reply);
}

}  // namespace orlume::native::auth
