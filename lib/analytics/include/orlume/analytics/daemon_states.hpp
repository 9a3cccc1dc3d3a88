#pragma once
// The daemon's pushed account, and the members of its library state that analytics follows. The
// library state travels to the page whole; this view is read beside it, leniently.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/auth/account.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"

namespace orlume::analytics {

// The account as the daemon pushes it; analytics follows its status and player.
using AccountStatus = auth::Status;
using AccountState = auth::Account;

// A library item's download state; "queued" to "paused" are active.
enum class LibraryStatus { not_installed, queued, downloading, verifying, paused, failed, complete };
enum class LaunchStatus { idle, updating, starting, running };

// How a game's process ended, as the item's crash record tells it.
struct Crash {
  std::optional<std::int32_t> signal{};
  std::optional<std::int32_t> code{};
  bool starting = false;  // it ended while still starting
};

struct LibraryItem {
  std::string game_id;
  std::optional<std::string> private_release_id{};  // a private test version: never counted
  LibraryStatus status = LibraryStatus::not_installed;
  LaunchStatus launch = LaunchStatus::idle;
  bool installed = false;
  bool update_available = false;
  std::optional<json::Value> problem{};  // the acquisition problem, a snake_case code
  std::optional<Crash> crash{};
};

struct LibrarySnapshot {
  std::vector<LibraryItem> items;
};

constexpr auto describe(json::tag<LibraryStatus>) {
  using enum LibraryStatus;
  return json::enumeration<LibraryStatus>(
      "analytics::LibraryStatus", json::lenient, json::named(not_installed, "not_installed"),
      json::named(queued, "queued"), json::named(downloading, "downloading"),
      json::named(verifying, "verifying"), json::named(paused, "paused"), json::named(failed, "failed"),
      json::named(complete, "complete"));
}

constexpr auto describe(json::tag<LaunchStatus>) {
  using enum LaunchStatus;
  return json::enumeration<LaunchStatus>("analytics::LaunchStatus", json::lenient, json::named(idle, "idle"),
                                         json::named(updating, "updating"), json::named(starting, "starting"),
                                         json::named(running, "running"));
}

constexpr auto describe(json::tag<Crash>) {
  return json::record<Crash>(
      "analytics::Crash", json::lenient, json::member("signal", &Crash::signal, json::absent_as_null),
      json::member("code", &Crash::code, json::absent_as_null), json::member("starting", &Crash::starting));
}

constexpr auto describe(json::tag<LibraryItem>) {
  return json::record<LibraryItem>(
      "analytics::LibraryItem", json::lenient, json::member("gameId", &LibraryItem::game_id),
      json::member("privateReleaseId", &LibraryItem::private_release_id, json::left_out_when_absent),
      json::member("status", &LibraryItem::status), json::member("launch", &LibraryItem::launch),
      json::member("installed", &LibraryItem::installed),
      json::member("updateAvailable", &LibraryItem::update_available),
      json::member("problem", &LibraryItem::problem, json::absent_as_null),
      json::member("crash", &LibraryItem::crash, json::left_out_when_absent));
}

constexpr auto describe(json::tag<LibrarySnapshot>) {
  return json::record<LibrarySnapshot>("analytics::LibrarySnapshot", json::lenient,
                                       json::member("items", &LibrarySnapshot::items));
}

}  // namespace orlume::analytics
