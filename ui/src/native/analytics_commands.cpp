/*
 * Lets the page record analytics events and read or change the sharing preference. Both commands
 * look up a shared handle in the application's managed state and work through its with call;
 * without one, an event is dropped and a default preference is answered.
 */
#include "orlume/native/analytics_commands.hpp"

#include <memory>

#include "orlume/analytics/shared.hpp"
#include "orlume/core/json/read_error.hpp"
#include "orlume/diagnostics/log.hpp"

namespace orlume::native {

namespace {

constexpr std::string_view LOG_TARGET = "orlume_desktop_ui::native::analytics";

// Null when nothing is registered and also when the registered pointer is empty. The result is
// borrowed; the managed state keeps ownership.
analytics::Shared* shared_analytics(const platform::App& app) {
  auto* handle = app.state<std::shared_ptr<analytics::Shared>>();
  return handle == nullptr ? nullptr : handle->get();
}

}  // namespace

void desktop_analytics(platform::App app, std::string event, PageProperties properties) {
  analytics::Shared* shared = shared_analytics(app);
  if (shared == nullptr) return;
  auto outcome = shared->with([&](analytics::Analytics& state) {
    return state.capture(event, analytics::properties_of(properties.object));
  });
  if (!outcome && outcome.error().message) {
    log::warn(LOG_TARGET, "analytics_rejected", {{"reason", *outcome.error().message}});
  }
}

analytics::Preference desktop_analytics_preference(platform::App app, std::optional<bool> share) {
  analytics::Shared* shared = shared_analytics(app);
  if (shared == nullptr) return {};
  return shared->with([&](analytics::Analytics& state) {
    // Tests presence, not value: a share of false calls set_share(false), and an absent share just
    // reads.
    return share ? state.set_share(*share) : state.preference();
  });
}

}  // namespace orlume::native

namespace orlume::json {

Result<native::PageProperties, ReadError> Codec<native::PageProperties>::read(const Value& value) {
  if (!value.is_object()) return fail(error::invalid_type(value, "a map"));
  return native::PageProperties{value};
}

}  // namespace orlume::json
