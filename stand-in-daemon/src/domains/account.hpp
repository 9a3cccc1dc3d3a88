#pragma once
// The account domain: its state says who is signed in, which every request naming a player is
// checked against.

#include <optional>
#include <string>

#include "../world.hpp"
#include "orlume/auth/account.hpp"

namespace orlume::stand_in::domains {

// The player of the account state when its status is "signed_in".
std::optional<std::string> signed_in_player(World::Turn& world);
std::optional<auth::Player> signed_in_account_player(World::Turn& world);

}  // namespace orlume::stand_in::domains
