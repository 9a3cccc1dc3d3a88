/*
 * Checks an event against the catalog before it is accepted. The event must be known and allowed
 * on the platform, required properties must be present, and each given property must be declared
 * with a fitting value. The first violation found is returned as text.
 */
#include "orlume/analytics/validate.hpp"

#include <re2/re2.h>

#include <algorithm>
#include <array>

namespace orlume::analytics {

namespace {

constexpr std::array<std::string_view, 10> WINDOW_EVENTS = {
    "$screen",        "game_viewed",      "chat_opened",      "error_shown",         "spin_clicked",
    "spin_follow_up", "search_performed", "platform_browsed", "friend_request_sent", "onboarding_completed"};

// Builds texts such as "chat_opened.source is required"; the complaint brings its own leading
// space, and the extra 1 is for the dot.
std::string about(std::string_view event, std::string_view property, std::string_view complaint) {
  std::string text;
  text.reserve(event.size() + property.size() + complaint.size() + 1);
  text.append(event).append(".").append(property).append(complaint);
  return text;
}

// A boolean spec ignores the other constraints. Otherwise the value must be a string that meets
// each constraint that is set.
bool value_fits(const Catalog& catalog, const Spec& spec, const json::Value& value) {
  if (spec.boolean) return value.is_bool();
  if (!value.is_string()) return false;
  const std::string& text = value.as_string();
  if (spec.allowed && !spec.allowed->contains(text)) return false;
  // PartialMatch accepts a match anywhere in the text, so a pattern must carry its own anchors to
  // cover the whole value.
  if (spec.pattern && !RE2::PartialMatch(text, *spec.pattern)) return false;
  if (spec.screen && !catalog.screens.contains(text)) return false;
  return true;
}

}  // namespace

Result<void, std::string> validate(const Catalog& catalog, std::string_view event,
                                   const Properties& properties, std::string_view platform) {
  auto found = catalog.events.find(event);
  if (found == catalog.events.end()) return fail(std::string(event) + " is not in the catalog");
  const Definition& definition = found->second;
  if (!definition.surfaces.contains(platform)) {
    return fail(std::string(event) + " may not be sent from " + std::string(platform));
  }
  for (const auto& [name, spec] : definition.properties) {
    if (spec.required && !properties.contains(name)) return fail(about(event, name, " is required"));
  }
  for (const auto& [name, value] : properties) {
    // Tested before the declaration lookup, so a forbidden or stamped name is refused even if the
    // event declares it.
    if (catalog.never_send.contains(name) || catalog.stamped.contains(name)) {
      return fail(about(event, name, " may not be sent"));
    }
    auto declared = definition.properties.find(name);
    if (declared == definition.properties.end()) return fail(about(event, name, " is not declared"));
    if (!value_fits(catalog, declared->second, value))
      return fail(about(event, name, " has an invalid value"));
  }
  return {};
}

// Tests membership of the fixed list alone; neither the catalog nor the properties are consulted.
bool is_window_event(std::string_view event) {
  return std::find(WINDOW_EVENTS.begin(), WINDOW_EVENTS.end(), event) != WINDOW_EVENTS.end();
}

}  // namespace orlume::analytics
