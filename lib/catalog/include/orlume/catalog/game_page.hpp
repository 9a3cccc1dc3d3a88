#pragma once
// A player's state of one game page, saved games and discovery queue: what the page asks, what the
// daemon answers, and the problem codes of the game-page family. The state itself lives in the daemon.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/describe.hpp"

namespace orlume::auth::game_page {

// ---- what the page asks of one game page (read strictly, members after `kind`) ----

struct Read {};
struct Save {
  bool saved = false;
};
struct Like {
  bool liked = false;
};
struct Comment {
  std::string body;
  // The page's retry key: the same key again when it retries the same text.
  std::string key;
};

constexpr auto describe(json::tag<Save>) {
  return json::record<Save>("Save", json::strict, json::member("saved", &Save::saved));
}
constexpr auto describe(json::tag<Like>) {
  return json::record<Like>("Like", json::strict, json::member("liked", &Like::liked));
}
constexpr auto describe(json::tag<Comment>) {
  return json::record<Comment>("Comment", json::strict, json::member("body", &Comment::body),
                               json::member("key", &Comment::key));
}

using Action = std::variant<Read, Save, Like, Comment>;

constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>("Action", "kind", json::Options{}, json::kind<Read>("read"),
                                         json::kind<Save>("save"), json::kind<Like>("like"),
                                         json::kind<Comment>("comment"));
}

// ---- what the page asks of the discovery queue ----

enum class DiscoveryEvent : std::uint8_t { impression, open, skip, not_interested };

constexpr auto describe(json::tag<DiscoveryEvent>) {
  return json::enumeration<DiscoveryEvent>(
      "DiscoveryEvent", json::single_key_form, json::named(DiscoveryEvent::impression, "impression"),
      json::named(DiscoveryEvent::open, "open"), json::named(DiscoveryEvent::skip, "skip"),
      json::named(DiscoveryEvent::not_interested, "not_interested"));
}

struct Start {};
struct Feedback {
  std::string queue_id;
  std::string game_id;
  DiscoveryEvent action{};
};

// camelCase also inside the snake_case control command.
constexpr auto describe(json::tag<Feedback>) {
  return json::record<Feedback>("Feedback", json::strict, json::member("queueId", &Feedback::queue_id),
                                json::member("gameId", &Feedback::game_id),
                                json::member("action", &Feedback::action));
}

using DiscoveryAction = std::variant<Start, Feedback>;

constexpr auto describe(json::tag<DiscoveryAction>) {
  return json::internally_tagged<DiscoveryAction>("DiscoveryAction", "kind", json::Options{},
                                                  json::kind<Start>("start"),
                                                  json::kind<Feedback>("feedback"));
}

// ---- what the daemon answers (read leniently) ----

struct Snapshot {
  std::string player_id;
  std::string game_id;
  bool saved = false;
  bool liked = false;
  std::uint64_t likes = 0;
};

constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>(
      "Snapshot", json::lenient, json::member("playerId", &Snapshot::player_id),
      json::member("gameId", &Snapshot::game_id), json::member("saved", &Snapshot::saved),
      json::member("liked", &Snapshot::liked), json::member("likes", &Snapshot::likes));
}

struct SavedGames {
  std::string player_id;
  std::vector<std::string> game_ids;
  // Further games of the account that are not saved.
  std::vector<std::string> account_game_ids;
  bool complete = false;
};

constexpr auto describe(json::tag<SavedGames>) {
  return json::record<SavedGames>("SavedGames", json::lenient,
                                  json::member("playerId", &SavedGames::player_id),
                                  json::member("gameIds", &SavedGames::game_ids),
                                  json::member("accountGameIds", &SavedGames::account_game_ids),
                                  json::member("complete", &SavedGames::complete));
}

struct Discovery {
  std::string player_id;
  // None when the daemon offers no queue.
  std::optional<std::string> queue_id{};
  std::vector<std::string> game_ids;
};

constexpr auto describe(json::tag<Discovery>) {
  return json::record<Discovery>("Discovery", json::lenient, json::member("playerId", &Discovery::player_id),
                                 json::member("queueId", &Discovery::queue_id, json::absent_as_null),
                                 json::member("gameIds", &Discovery::game_ids));
}

// The family's failure codes; a code outside the list makes the rejection unreadable.
enum class Problem : std::uint8_t {
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  not_found,
  not_addable,
  conflict,
  forbidden,
  rate_limited,
};

constexpr auto describe(json::tag<Problem>) {
  return json::enumeration<Problem>(
      "Problem", json::single_key_form, json::named(Problem::sign_in_required, "sign_in_required"),
      json::named(Problem::unavailable, "unavailable"),
      json::named(Problem::invalid_response, "invalid_response"),
      json::named(Problem::invalid_request, "invalid_request"), json::named(Problem::not_found, "not_found"),
      json::named(Problem::not_addable, "not_addable"), json::named(Problem::conflict, "conflict"),
      json::named(Problem::forbidden, "forbidden"), json::named(Problem::rate_limited, "rate_limited"));
}

}  // namespace orlume::auth::game_page
