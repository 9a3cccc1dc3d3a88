#pragma once
// Pages and settings sections by their names, as links write them.

#include <optional>
#include <string_view>

#include "orlume/link/link.hpp"

namespace orlume::link::detail {

[[nodiscard]] std::optional<Page> page_named(std::string_view name);
[[nodiscard]] std::optional<SettingsSection> settings_section_named(std::string_view name);

}  // namespace orlume::link::detail
