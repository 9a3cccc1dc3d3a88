#pragma once
// The account domain: its state says who is signed in, which every request naming a player is
// checked against.

#include <optional>
#include <string>

#include "../table.hpp"
#include "../world.hpp"
#include "data_files.hpp"
#include "orlume/auth/account.hpp"

namespace orlume::stand_in::domains {

const auth::Account* account_of(const protocol::Response* state);
protocol::Response account_reply(auth::Account account);
protocol::Response auth_rejected(auth::Problem problem);
// The account after the current one: the next revision, this status, and no player yet.
auth::Account next_of(const auth::Account* current, auth::Status status);
// The signed-in account is kept before it is left, so that a later sign-in finds its player.
void remember_player(Visit& visit);
// The player signed in here last, from the demo data on.
const auth::Player* last_player(const Visit& visit);

// The player of the account state when its status is "signed_in".
std::optional<std::string> signed_in_player(World::Turn& world);
std::optional<auth::Player> signed_in_account_player(World::Turn& world);

}  // namespace orlume::stand_in::domains
