#pragma once
// In-game purchases in the demo world: a running demo game asks for lamp oil, and the stand-in
// raises a prompt for the signed-in player over that game's process.

#include "../world.hpp"
#include "library_world.hpp"

namespace orlume::stand_in::domains {

// Raises a new prompt for the game's ask, replacing any prompt still open; nothing without a
// signed-in player.
void raise_game_prompt(World::Turn& world, const LibraryWorld::PurchaseAsk& ask);

}  // namespace orlume::stand_in::domains
