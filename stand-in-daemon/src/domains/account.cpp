// The account: its watch, and signing out (the account becomes signed out, pushed on its watches).

#include "account.hpp"

#include <cstdint>

#include "domains.hpp"
#include "orlume/auth/account.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

constexpr std::string_view DATA = "account.json";

const auth::Account* account_of(const protocol::Response* state) {
  const auto* account = state != nullptr ? std::get_if<protocol::response::Account>(state) : nullptr;
  return account != nullptr ? &account->account : nullptr;
}

Reply sign_out(const protocol::Command&, Visit& visit) {
  const auth::Account* current = account_of(visit.state());
  if (current && current->status == auth::Status::signed_out) return answer(*visit.state());
  const protocol::Response next = protocol::response::Account{
      protocol::VERSION, auth::Account{.revision = current ? current->revision + 1 : 1}};
  visit.change(next);
  return answer(next);
}

constexpr Row ROWS[] = {
    {.kind = "account_watch", .handle = &follow_state, .data_file = DATA},
    {.kind = "auth_logout", .handle = &sign_out, .data_file = DATA},
};

}  // namespace

std::optional<std::string> signed_in_player(World::Turn& world) {
  const auth::Account* account = account_of(world.state(DATA));
  if (account == nullptr) return std::nullopt;
  return auth::signed_in_player(*account);
}

std::span<const Row> account() {
  return ROWS;
}

}  // namespace orlume::stand_in::domains
