#pragma once
// The environment's records by name, for tools that read any record.

#include "orlume/core/json/registry.hpp"

namespace orlume::environment {

// Adds environment::PasswordReset.
void register_records(json::RecordTable& table);

}  // namespace orlume::environment
