// The account: its watch, a provider sign-in that completes a moment after it begins, cancelling
// it, and signing out here or everywhere. Every change is pushed on the account watches.

#include "account.hpp"

#include <chrono>
#include <cstdint>
#include <string>

#include "../replies.hpp"
#include "domains.hpp"
#include "orlume/auth/account.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

// The player who signs in with a provider: the last one signed in here, from the demo data on.
constexpr std::string_view LAST_SIGNED_IN = "last_signed_in";
constexpr auto SIGN_IN_TAKES = std::chrono::milliseconds{300};

std::string authorization_url(auth::SignInProvider provider, std::uint64_t attempt) {
  const environment::Environment production(environment::Environment::Production);
  const std::string_view name = provider == auth::SignInProvider::apple ? "apple" : "google";
  return std::string(production.authorization_origin()) + "/auth/v1/authorize?provider=" + std::string(name) +
         "&attempt=" + std::to_string(attempt);
}

Reply sign_out(Visit& visit) {
  const auth::Account* current = account_of(visit.state());
  if (current != nullptr && current->status == auth::Status::signed_out) return answer(*visit.state());
  remember_player(visit);
  const protocol::Response next = account_reply(next_of(current, auth::Status::signed_out));
  visit.change(next);
  return answer(next);
}

// The browser part of the sign-in is played by the world: the account becomes signed in a moment
// later, unless it changes before (a cancel, a sign-out).
Reply begin_sign_in(const protocol::command::AuthBegin& begin, Visit& visit) {
  const auth::Account* current = account_of(visit.state());
  if (current != nullptr && current->status == auth::Status::signing_in)
    return answer(auth_rejected(auth::Problem::busy));
  remember_player(visit);
  const auth::Player* player = last_player(visit);
  if (player == nullptr) return answer(auth_rejected(auth::Problem::service_error));
  auth::Account signing_in = next_of(current, auth::Status::signing_in);
  auth::Account signed_in = next_of(&signing_in, auth::Status::signed_in);
  signed_in.player = *player;
  const std::uint64_t attempt = signing_in.revision;
  visit.change(account_reply(std::move(signing_in)));
  visit.change_later(account_reply(std::move(signed_in)), SIGN_IN_TAKES);
  std::string url = authorization_url(begin.provider, attempt);
  if (visit.world().scenario() == Scenario::AuthUrlFragment) url += '#';
  return answer(protocol::response::AuthUrl{protocol::VERSION, attempt, std::move(url)});
}

// Calls off a pending provider sign-in, whichever attempt is named; otherwise changes nothing.
Reply cancel_sign_in(Visit& visit) {
  const auth::Account* current = account_of(visit.state());
  if (current == nullptr || current->status != auth::Status::signing_in) return answer_state(visit);
  const protocol::Response next = account_reply(next_of(current, auth::Status::signed_out));
  visit.change(next);
  return answer(next);
}

}  // namespace

protocol::Response auth_rejected(auth::Problem problem) {
  return protocol::response::AuthRejected{protocol::VERSION, problem};
}

const auth::Account* account_of(const protocol::Response* state) {
  const auto* account = state != nullptr ? std::get_if<protocol::response::Account>(state) : nullptr;
  return account != nullptr ? &account->account : nullptr;
}

protocol::Response account_reply(auth::Account account) {
  return protocol::response::Account{protocol::VERSION, std::move(account)};
}

auth::Account next_of(const auth::Account* current, auth::Status status) {
  return auth::Account{.revision = current != nullptr ? current->revision + 1 : 1, .status = status};
}

void remember_player(Visit& visit) {
  const auth::Account* current = account_of(visit.state());
  if (current != nullptr && auth::signed_in_player(*current)) visit.keep(LAST_SIGNED_IN, *visit.state());
}

const auth::Player* last_player(const Visit& visit) {
  const auth::Account* last = account_of(visit.kept(LAST_SIGNED_IN));
  return last != nullptr && last->player ? &*last->player : nullptr;
}

std::optional<std::string> signed_in_player(World::Turn& world) {
  const auth::Account* account = account_of(world.state(ACCOUNT_DATA));
  if (account == nullptr) return std::nullopt;
  return auth::signed_in_player(*account);
}

std::optional<auth::Player> signed_in_account_player(World::Turn& world) {
  const auth::Account* account = account_of(world.state(ACCOUNT_DATA));
  if (account == nullptr || !auth::signed_in_player(*account)) return std::nullopt;
  return account->player;
}

std::span<const Row> account_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::AccountWatch, &follow_state>(ACCOUNT_DATA),
      row<protocol::Command::AuthBegin, &begin_sign_in>(ACCOUNT_DATA),
      row<protocol::Command::AuthCancel, &cancel_sign_in>(ACCOUNT_DATA),
      row<protocol::Command::AuthLogout, &sign_out>(ACCOUNT_DATA),
      row<protocol::Command::AuthLogoutEverywhere, &sign_out>(ACCOUNT_DATA),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
