#pragma once
// The page's two analytics commands. They reach the state that analytics set-up put into its
// managed slot; without it both commands still answer.

#include <optional>
#include <string>

#include "orlume/analytics/analytics.hpp"
#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native {

// The page's "properties" argument: a JSON object.
struct PageProperties {
  json::Value object;
};

// Records an event from the page. A refusal with a message is logged as "analytics_rejected"; the
// page is answered success whatever happens.
void desktop_analytics(platform::App app, std::string event, PageProperties properties);

// Without a value reads the current account's choice; with one sets it. Eligible and share are both
// false when no analytics state is registered.
orlume::analytics::Preference desktop_analytics_preference(platform::App app, std::optional<bool> share);

}  // namespace orlume::native

namespace orlume::json {

template <>
struct Codec<native::PageProperties> {
  static Result<native::PageProperties, ReadError> read(const Value& value);
  static Value to_value(const native::PageProperties& properties) { return properties.object; }
};

}  // namespace orlume::json
