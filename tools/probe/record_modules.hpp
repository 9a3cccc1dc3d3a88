#pragma once

#include "orlume/core/json/registry.hpp"

namespace orlume::probe {

// Every described record, by name.
[[nodiscard]] json::RecordTable all_records();

}  // namespace orlume::probe
