#pragma once
// The account snapshot the daemon pushes and the page shows: its status, the signed-in player and
// why it is in that state. The daemon owns the session; the client reads a snapshot and writes it
// again unchanged for the page and for the bookkeeping that is keyed on the player.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/auth/problem.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::auth {

enum class Status {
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
  std::string name;
  std::string handle;
};

struct Account {
  std::uint64_t revision = 0;
  Status status = Status::signed_out;
  std::optional<Player> player{};
  std::optional<Problem> problem{};
  // For a closed account: when it is deleted, as the daemon's text.
  std::optional<std::string> delete_after{};
};

constexpr auto describe(json::tag<Status>) {
  using enum Status;
  return json::enumeration<Status>("auth::Status", json::lenient, json::named(signed_out, "signed_out"),
                                   json::named(restoring, "restoring"), json::named(signing_in, "signing_in"),
                                   json::named(signed_in, "signed_in"),
                                   json::named(signing_out, "signing_out"),
                                   json::named(sign_out_failed, "sign_out_failed"),
                                   json::named(error, "error"), json::named(rate_limited, "rate_limited"));
}

constexpr auto describe(json::tag<Player>) {
  return json::record<Player>("auth::Player", json::lenient, json::member("userId", &Player::user_id),
                              json::member("name", &Player::name), json::member("handle", &Player::handle));
}

constexpr auto describe(json::tag<Account>) {
  return json::record<Account>(
      "auth::Account", json::lenient, json::member("revision", &Account::revision),
      json::member("status", &Account::status),
      json::member("player", &Account::player, json::absent_as_null),
      json::member("problem", &Account::problem, json::absent_as_null),
      json::member("deleteAfter", &Account::delete_after, json::left_out_when_absent));
}

// The signed-in player's id, when the snapshot says one is signed in.
[[nodiscard]] inline std::optional<std::string> signed_in_player(const Account& account) {
  if (account.status != Status::signed_in || !account.player) return std::nullopt;
  return account.player->user_id;
}

}  // namespace orlume::auth
