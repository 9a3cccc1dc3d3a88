/*
 * Runs the page's analytics calls on the app's shared analytics state: recording an event, and
 * reading or changing the sharing preference. The codec accepts the event's properties only as a
 * JSON object, and desktop_analytics converts them before the capture. Without a shared state an
 * event is dropped and the preference comes back as its default value.
 */
#include "orlume/native/telemetry/analytics_commands.hpp"

#include <memory>

#include "orlume/core/json/read_error.hpp"
#include "orlume/core/log.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native {

namespace {

constexpr std::string_view LOG_TARGET = "orlume_desktop_ui::native::analytics";

}  // namespace

void desktop_analytics(platform::App app, std::string event, PageProperties properties) {
  auto shared = analytics::shared_of(app);
  if (!shared) return;
  auto outcome = shared->with([&](orlume::analytics::Analytics& state) {
    return state.capture(event, orlume::analytics::properties_of(properties.object));
  });
  // A refusal without a message is dropped silently.
  if (!outcome && outcome.error().message) {
    log::warn(LOG_TARGET, "analytics_rejected", {{"reason", *outcome.error().message}});
  }
}

orlume::analytics::Preference desktop_analytics_preference(platform::App app, std::optional<bool> share) {
  auto shared = analytics::shared_of(app);
  if (!shared) return {};
  return shared->with([&](orlume::analytics::Analytics& state) {
    // The test is for presence, not truth: false calls set_share(false), and only an absent value
    // just reads.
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
