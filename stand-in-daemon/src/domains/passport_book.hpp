#pragma once
// Each player's passport, which the referrals add their stamp to once it is earned.

#include <string>

#include "../world.hpp"
#include "orlume/auth/passport.hpp"

namespace orlume::stand_in::domains {

// Puts the item in the player's passport, newest first, unless an item of its definition is there.
void grant_stamp(World::Turn& world, const std::string& player, auth::passport::Item item);

}  // namespace orlume::stand_in::domains
