// Whether a game may be running, asked of the daemon's library before a restart stops it. Every
// doubt answers yes: only a daemon that is not there, or a library with every launch "idle", lets
// the restart go on.

#include <string>
#include <variant>
#include <vector>

#include "orlume/client/subscribe.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/native/update/commands.hpp"

namespace orlume::native::update {

namespace {

// The one member of a library item, and of the library snapshot, that this test reads.
struct ItemLaunch {
  std::string launch;
};
struct LibraryLaunches {
  std::vector<ItemLaunch> items;
};

constexpr auto describe(json::tag<ItemLaunch>) {
  return json::record<ItemLaunch>("Item", json::lenient, json::member("launch", &ItemLaunch::launch));
}
constexpr auto describe(json::tag<LibraryLaunches>) {
  return json::record<LibraryLaunches>("Snapshot", json::lenient,
                                       json::member("items", &LibraryLaunches::items));
}

constexpr std::string_view kIdle = "idle";

bool no_daemon(const IoError& error) {
  return error.kind == IoErrorKind::NotFound || error.kind == IoErrorKind::ConnectionRefused;
}

bool any_launched(const json::Value& library) {
  auto launches = json::read<LibraryLaunches>(library);
  if (!launches) return true;
  for (const auto& item : launches->items)
    if (item.launch != kIdle) return true;
  return false;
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
