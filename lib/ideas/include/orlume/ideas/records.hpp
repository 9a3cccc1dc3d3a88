#pragma once
// The ideas board's records by name, for tools that read any record (`orlume-probe record catalog::Idea`).

#include "orlume/core/json/registry.hpp"

namespace orlume::ideas {

// Adds the board's reads (catalog::…) and the player's actions and answers (auth::ideas::…).
void register_records(json::RecordTable& table);

}  // namespace orlume::ideas
