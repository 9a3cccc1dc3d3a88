// The account's settings, per player: the language and content-region preferences, whose version
// moves on with every save and refuses a save made over an older one, and the idea e-mail choice,
// where a request key sent again answers the choice it made without making it twice. The demo data
// holds the demo player's preferences; any other player starts from the automatic choices.

#include <array>
#include <string>
#include <string_view>

#include "../replies.hpp"
#include "account.hpp"
#include "domains.hpp"
#include "orlume/auth/settings.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace settings = auth::settings;

constexpr std::array<std::string_view, 6> REGIONS = {"", "africa", "americas", "asia", "europe", "oceania"};

protocol::Response settings_rejected(settings::Problem problem) {
  return protocol::response::SettingsRejected{protocol::VERSION, problem};
}
protocol::Response settings_sign_in_required() {
  return settings_rejected(settings::Problem::sign_in_required);
}
protocol::Response reply_of(settings::Reply reply) {
  return protocol::response::Settings{protocol::VERSION, std::move(reply)};
}

// The kept reply of this kind for the player, or nullptr.
template <typename Kind>
const Kind* kept_of(Visit& visit, const std::string& key) {
  const protocol::Response* kept = visit.kept(key);
  const auto* reply = kept != nullptr ? std::get_if<protocol::response::Settings>(kept) : nullptr;
  return reply != nullptr ? std::get_if<Kind>(&reply->reply) : nullptr;
}

settings::StoredPreferences preferences_of(Visit& visit, const std::string& player) {
  if (const auto* kept = kept_of<settings::StoredPreferences>(visit, "preferences/" + player)) return *kept;
  const auto* seed =
      visit.state() != nullptr ? std::get_if<protocol::response::Settings>(visit.state()) : nullptr;
  const auto* seeded = seed != nullptr ? std::get_if<settings::StoredPreferences>(&seed->reply) : nullptr;
  if (seeded != nullptr && seeded->player_id == player) return *seeded;
  return {.player_id = player, .language = "", .content_region = "", .version = 1};
}

// A language code of two or three small letters, or the computer's language.
bool supported_language(std::string_view code) {
  if (code.empty()) return true;
  if (code.size() < 2 || code.size() > 3) return false;
  for (const char c : code)
    if (c < 'a' || c > 'z') return false;
  return true;
}

bool supported_region(std::string_view region) {
  for (const std::string_view known : REGIONS)
    if (known == region) return true;
  return false;
}

protocol::Response save(Visit& visit, const std::string& player, const settings::SavePreferences& asked) {
  settings::StoredPreferences stored = preferences_of(visit, player);
  if (asked.expected_version != stored.version) return settings_rejected(settings::Problem::version_conflict);
  if (!supported_language(asked.language) || !supported_region(asked.content_region))
    return settings_rejected(settings::Problem::invalid_request);
  stored.language = asked.language;
  stored.content_region = asked.content_region;
  ++stored.version;
  const protocol::Response reply = reply_of(stored);
  visit.keep("preferences/" + player, reply);
  return reply;
}

// The same key again answers the choice it made; a new key makes the choice.
protocol::Response set_idea_email(Visit& visit, const std::string& player,
                                  const settings::SetIdeaEmail& asked) {
  const std::string key = "idea_email_key/" + asked.key;
  if (const auto* made = kept_of<settings::IdeaEmailChoice>(visit, key);
      made != nullptr && made->player_id == player)
    return reply_of(*made);
  const protocol::Response reply = reply_of(settings::IdeaEmailChoice{player, asked.enabled});
  visit.keep("idea_email/" + player, reply);
  visit.keep(key, reply);
  return reply;
}

Reply act_on_settings(const protocol::command::Settings& asked, Visit& visit) {
  const std::string& player = asked.player_id;
  if (std::holds_alternative<settings::Preferences>(asked.action))
    return answer(reply_of(preferences_of(visit, player)));
  if (const auto* saving = std::get_if<settings::SavePreferences>(&asked.action))
    return answer(save(visit, player, *saving));
  if (const auto* setting = std::get_if<settings::SetIdeaEmail>(&asked.action))
    return answer(set_idea_email(visit, player, *setting));
  const auto* choice = kept_of<settings::IdeaEmailChoice>(visit, "idea_email/" + player);
  return answer(reply_of(choice != nullptr ? *choice : settings::IdeaEmailChoice{player, false}));
}

}  // namespace

std::span<const Row> settings_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::Settings, &act_on_settings>(SETTINGS_DATA, &settings_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
