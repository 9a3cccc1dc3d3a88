#include "names.hpp"

#include <cstddef>

namespace orlume::link::detail {
namespace {

// Names as the record descriptions spell them, so a deep link and a written link agree.
template <typename E>
std::optional<E> described_value(std::string_view name) {
  const auto& description = json::description<E>;
  for (std::size_t i = 0; i < description.names.size(); ++i)
    if (description.names[i] == name) return description.values[i];
  return std::nullopt;
}

}  // namespace

std::optional<Page> page_named(std::string_view name) {
  return described_value<Page>(name);
}

std::optional<SettingsSection> settings_section_named(std::string_view name) {
  return described_value<SettingsSection>(name);
}

}  // namespace orlume::link::detail
