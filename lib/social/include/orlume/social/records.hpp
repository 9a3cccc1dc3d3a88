#pragma once
// The social records by name, for tools that read any record (`orlume-probe record auth::social::Action`).

#include "orlume/core/json/registry.hpp"

namespace orlume::auth::social {

void register_records(json::RecordTable& table);

}  // namespace orlume::auth::social
