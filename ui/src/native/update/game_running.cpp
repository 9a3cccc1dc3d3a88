// Whether a game may be running, asked of the daemon's library before a restart stops it. Every
// doubt answers yes: only a daemon that is not there, or a library with every launch "idle", lets
// the restart go on.

#include <algorithm>
#include <variant>

#include "orlume/client/subscribe.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/native/update/commands.hpp"

namespace orlume::native::update {

namespace {

bool no_daemon(const IoError& error) {
  return error.kind == IoErrorKind::NotFound || error.kind == IoErrorKind::ConnectionRefused;
}

bool any_launched(const library::Snapshot& library) {
  return std::ranges::any_of(
      library.items, [](const library::Item& item) { return item.launch != library::LaunchStatus::idle; });
}

}  // namespace

async::awaitable<bool> game_running() {
  auto directory = endpoint::default_directory();
  if (!directory) co_return true;
  // The subscription closes when it goes out of scope: no further state is read.
  auto subscription = co_await client::subscribe_library(*directory);
  if (!subscription) co_return !no_daemon(subscription.error());
  const auto* library = std::get_if<protocol::Response::Library>(&subscription->first);
  co_return library == nullptr || any_launched(library->library);
}

}  // namespace orlume::native::update
