#pragma once
// Each domain's rows of the command table, defined in its own file beside this one.

#include <span>

#include "../table.hpp"

namespace orlume::stand_in::domains {

std::span<const Row> daemon();
std::span<const Row> account();
std::span<const Row> library();
std::span<const Row> social();
std::span<const Row> game_checkout();

}  // namespace orlume::stand_in::domains
