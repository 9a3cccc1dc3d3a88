// The account: its watch, and signing out (the account becomes signed out, pushed on its watches).

#include "account.hpp"

#include <cstdint>

#include "domains.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

constexpr std::string_view DATA = "account.json";

// The members of an account state the stand-in decides by, until lib/ describes auth::Account;
// states from the data file are passed on whole.
struct Player {
  std::string user_id;
};

struct Account {
  std::uint64_t revision = 0;
  std::string status;
  std::optional<Player> player;
  std::optional<json::Value> problem;
};

constexpr auto describe(json::tag<Player>) {
  return json::record<Player>("stand_in::Player", json::lenient, json::member("userId", &Player::user_id));
}

constexpr auto describe(json::tag<Account>) {
  return json::record<Account>("stand_in::Account", json::lenient,
                               json::member("revision", &Account::revision, json::defaulted),
                               json::member("status", &Account::status),
                               json::member("player", &Account::player, json::absent_as_null),
                               json::member("problem", &Account::problem, json::absent_as_null));
}

std::optional<Account> account_of(const protocol::Response* state) {
  const auto* account = state != nullptr ? std::get_if<protocol::response::Account>(state) : nullptr;
  if (account == nullptr) return std::nullopt;
  auto read = json::read<Account>(account->account);
  if (!read) return std::nullopt;
  return std::move(*read);
}

Reply sign_out(const protocol::Command&, Visit& visit) {
  const std::optional<Account> current = account_of(visit.state());
  if (current && current->status == "signed_out") return answer(*visit.state());
  const Account signed_out{current ? current->revision + 1 : 1, "signed_out", std::nullopt, std::nullopt};
  const protocol::Response next = protocol::response::Account{protocol::VERSION, json::to_value(signed_out)};
  visit.change(next);
  return answer(next);
}

constexpr Row ROWS[] = {
    {.kind = "account_watch", .handle = &follow_state, .data_file = DATA},
    {.kind = "auth_logout", .handle = &sign_out, .data_file = DATA},
};

}  // namespace

std::optional<std::string> signed_in_player(World::Turn& world) {
  const std::optional<Account> account = account_of(world.state(DATA));
  if (!account || account->status != "signed_in" || !account->player) return std::nullopt;
  return account->player->user_id;
}

std::span<const Row> account() {
  return ROWS;
}

}  // namespace orlume::stand_in::domains
