#pragma once
// The catalogue's records by name, for tools that read any record (`orlume-probe record catalog::Game`).

#include "orlume/core/json/registry.hpp"

namespace orlume::catalog {

// Adds the catalogue's records, the game page's and the front page's, and the store events.
void register_records(json::RecordTable& table);

}  // namespace orlume::catalog
