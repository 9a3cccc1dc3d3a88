#pragma once
// Checks one event against the catalogue. The refusal is a short English message naming the
// event and, where it is about one, the property.

#include <string>
#include <string_view>

#include "orlume/analytics/catalog.hpp"
#include "orlume/analytics/properties.hpp"
#include "orlume/core/result.hpp"

namespace orlume::analytics {

[[nodiscard]] Result<void, std::string> validate(const Catalog& catalog, std::string_view event,
                                                 const Properties& properties, std::string_view platform);

// The events the embedded page may send; any other is refused before the catalogue is asked.
[[nodiscard]] bool is_window_event(std::string_view event);

}  // namespace orlume::analytics
