#pragma once
// The account's own settings: the language and content-region preferences, versioned so that a save
// made over stale values is refused, and the choice of e-mail about liked ideas. The page asks with an
// Action; the daemon answers with a Reply or a Problem. The application passes both through.

#include <cstdint>
#include <string>
#include <variant>

#include "orlume/core/json/describe.hpp"

namespace orlume::auth::settings {

// Reading kinds take no members; any they are sent are ignored, never forwarded.
struct Preferences {};
struct SavePreferences {
  std::string language;
  std::string content_region;
  std::uint64_t expected_version = 0;
};
struct IdeaEmail {};
struct SetIdeaEmail {
  bool enabled = false;
  std::string key;  // the page's request key, the same again when it retries one choice
};

using Action = std::variant<Preferences, SavePreferences, IdeaEmail, SetIdeaEmail>;

constexpr auto describe(json::tag<SavePreferences>) {
  return json::record<SavePreferences>("auth::settings::SavePreferences", json::strict,
                                       json::member("language", &SavePreferences::language),
                                       json::member("contentRegion", &SavePreferences::content_region),
                                       json::member("expectedVersion", &SavePreferences::expected_version));
}
constexpr auto describe(json::tag<SetIdeaEmail>) {
  return json::record<SetIdeaEmail>("auth::settings::SetIdeaEmail", json::strict,
                                    json::member("enabled", &SetIdeaEmail::enabled),
                                    json::member("key", &SetIdeaEmail::key));
}
constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>(
      "auth::settings::Action", "kind", json::Options{}, json::kind<Preferences>("preferences"),
      json::kind<SavePreferences>("save_preferences"), json::kind<IdeaEmail>("idea_email"),
      json::kind<SetIdeaEmail>("set_idea_email"));
}

struct StoredPreferences {
  std::string player_id;
  std::string language;
  std::string content_region;
  std::uint64_t version = 0;
};
struct IdeaEmailChoice {
  std::string player_id;
  bool enabled = false;
};

using Reply = std::variant<StoredPreferences, IdeaEmailChoice>;

constexpr auto describe(json::tag<StoredPreferences>) {
  return json::record<StoredPreferences>("auth::settings::StoredPreferences", json::lenient,
                                         json::member("playerId", &StoredPreferences::player_id),
                                         json::member("language", &StoredPreferences::language),
                                         json::member("contentRegion", &StoredPreferences::content_region),
                                         json::member("version", &StoredPreferences::version));
}
constexpr auto describe(json::tag<IdeaEmailChoice>) {
  return json::record<IdeaEmailChoice>("auth::settings::IdeaEmailChoice", json::lenient,
                                       json::member("playerId", &IdeaEmailChoice::player_id),
                                       json::member("enabled", &IdeaEmailChoice::enabled));
}
constexpr auto describe(json::tag<Reply>) {
  return json::internally_tagged<Reply>("auth::settings::Reply", "kind", json::lenient,
                                        json::kind<StoredPreferences>("preferences"),
                                        json::kind<IdeaEmailChoice>("idea_email"));
}

enum class Problem : std::uint8_t {
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  version_conflict,
  forbidden,
  rate_limited
};

constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "auth::settings::Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(unavailable, "unavailable"), json::named(invalid_response, "invalid_response"),
      json::named(invalid_request, "invalid_request"), json::named(version_conflict, "version_conflict"),
      json::named(forbidden, "forbidden"), json::named(rate_limited, "rate_limited"));
}

}  // namespace orlume::auth::settings
