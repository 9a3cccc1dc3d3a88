#pragma once
// The library's records by name, for tools that read any record (`orlume-probe record library::Item`).

#include "orlume/core/json/registry.hpp"

namespace orlume::library {

// Adds the library's records, its management requests and the acquisition records.
void register_records(json::RecordTable& table);

}  // namespace orlume::library
