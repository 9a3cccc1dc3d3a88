#pragma once
// The members of the daemon's pushed account and library states that analytics follows. The
// states travel to the page whole; these views are read beside them, leniently.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"

namespace orlume::analytics {

// The account states the daemon pushes, as far as analytics follows them.
enum class AccountStatus {
  signed_out,
  restoring,
  signing_in,
  signed_in,
  signing_out,
  sign_out_failed,
  error,
  rate_limited
};

struct Player {
  std::string user_id;
};

struct AccountState {
  AccountStatus status = AccountStatus::signed_out;
  std::optional<Player> player{};
};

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

constexpr auto describe(json::tag<AccountStatus>) {
  using enum AccountStatus;
  return json::enumeration<AccountStatus>(
      "analytics::AccountStatus", json::lenient, json::named(signed_out, "signed_out"),
      json::named(restoring, "restoring"), json::named(signing_in, "signing_in"),
      json::named(signed_in, "signed_in"), json::named(signing_out, "signing_out"),
      json::named(sign_out_failed, "sign_out_failed"), json::named(error, "error"),
      json::named(rate_limited, "rate_limited"));
}

constexpr auto describe(json::tag<Player>) {
  return json::record<Player>("analytics::Player", json::lenient, json::member("userId", &Player::user_id));
}

constexpr auto describe(json::tag<AccountState>) {
  return json::record<AccountState>("analytics::AccountState", json::lenient,
                                    json::member("status", &AccountState::status),
                                    json::member("player", &AccountState::player, json::absent_as_null));
}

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
