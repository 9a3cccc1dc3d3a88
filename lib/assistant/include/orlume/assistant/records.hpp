#pragma once
// The assistant's records by name, for tools that read any record (`orlume-probe record
// auth::assistant::TurnEvent`).

#include "orlume/core/json/registry.hpp"

namespace orlume::auth::assistant {

void register_records(json::RecordTable& table);

}  // namespace orlume::auth::assistant
