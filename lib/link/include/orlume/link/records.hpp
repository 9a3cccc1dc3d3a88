#pragma once
// The link records by name, for tools that read any record (`orlume-probe record link::Link`).

#include "orlume/core/json/registry.hpp"

namespace orlume::link {

// Adds link::Link, link::Page and link::SettingsSection.
void register_records(json::RecordTable& table);

}  // namespace orlume::link
