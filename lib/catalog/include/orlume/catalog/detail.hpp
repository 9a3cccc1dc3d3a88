/*
 * Holds one game's store-page data and maps it to and from JSON. Detail gathers the game record,
 * the page-only records declared above it, and the first comments and updates; describing Detail
 * therefore draws on the description of every record nested in it. Each struct sits beside a
 * constexpr describe overload in the same namespace, which argument-dependent lookup finds through
 * json::tag. Keys are tied to fields by member pointer, so renaming a C++ field leaves the JSON
 * unchanged, while editing a key string changes the wire form.
 */
#pragma once
// Everything the store page of one game needs beyond the catalogue's record of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/catalog/comments.hpp"
#include "orlume/catalog/game.hpp"
#include "orlume/catalog/updates.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::catalog {

// Only the developer is a plain string; a game without a publisher or franchise leaves those as
// none instead of an empty name.
struct Credits {
  std::string developer;
  std::optional<std::string> publisher{};
  std::optional<std::string> franchise{};
};

constexpr auto describe(json::tag<Credits>) {
  return json::record<Credits>("Credits", json::lenient, json::member("developer", &Credits::developer),
                               json::member("publisher", &Credits::publisher, json::absent_as_null),
                               json::member("franchise", &Credits::franchise, json::absent_as_null));
}

struct Trailer {
  std::string url;
  // Artwork path of the still shown in place of the video.
  std::optional<std::string> poster{};
};

constexpr auto describe(json::tag<Trailer>) {
  return json::record<Trailer>("Trailer", json::lenient, json::member("url", &Trailer::url),
                               json::member("poster", &Trailer::poster, json::absent_as_null));
}

// The average is an integer, so no floating-point rounding enters between the daemon and the page;
// whoever displays it divides by 10.
struct Rating {
  // Tenths of a point on a scale of 10: 87 is 8.7.
  std::uint16_t average_tenths = 0;
  std::uint64_t votes = 0;
  std::optional<std::string> observed_at{};
};

constexpr auto describe(json::tag<Rating>) {
  return json::record<Rating>("Rating", json::lenient, json::member("averageTenths", &Rating::average_tenths),
                              json::member("votes", &Rating::votes),
                              json::member("observedAt", &Rating::observed_at, json::absent_as_null));
}

struct Plays {
  // A count with an optional starting point: when since is none, the total comes without a stated
  // period.
  std::uint64_t total = 0;
  std::optional<std::string> since{};
};

constexpr auto describe(json::tag<Plays>) {
  return json::record<Plays>("Plays", json::lenient, json::member("total", &Plays::total),
                             json::member("since", &Plays::since, json::absent_as_null));
}

struct MoreFrom {
  std::string name;
  // Ids of the maker's other games, in display order.
  std::vector<std::string> games;
};

constexpr auto describe(json::tag<MoreFrom>) {
  return json::record<MoreFrom>("MoreFrom", json::lenient, json::member("name", &MoreFrom::name),
                                json::member("games", &MoreFrom::games));
}

// Optional blocks let the page tell "not given" from "given but empty": comments as none differs
// from Comments with a total of 0 and no items.
struct Detail {
  Game game;
  bool web_playable = false;
  std::optional<Credits> credits{};
  std::vector<Trailer> trailers;
  // None means the count is not known, which is distinct from a known count of 0.
  std::optional<std::uint64_t> likes{};
  // The most recent updates, newest first; the full history is paged apart.
  std::vector<Update> updates{};
  // The first page of the newest-first comments; absent means not loaded.
  std::optional<Comments> comments{};
  std::optional<Rating> rating{};
  std::optional<Plays> plays{};
  std::optional<MoreFrom> more_from{};
};

// The two lists are treated differently: updates is marked as defaulted, trailers is not. A new
// member needs an entry here as well as a field above, since the mapping sees only what is listed.
constexpr auto describe(json::tag<Detail>) {
  return json::record<Detail>("Detail", json::lenient, json::member("game", &Detail::game),
                              json::member("webPlayable", &Detail::web_playable, json::defaulted),
                              json::member("credits", &Detail::credits, json::absent_as_null),
                              json::member("trailers", &Detail::trailers),
                              json::member("likes", &Detail::likes, json::absent_as_null),
                              json::member("updates", &Detail::updates, json::defaulted),
                              json::member("comments", &Detail::comments, json::absent_as_null),
                              json::member("rating", &Detail::rating, json::absent_as_null),
                              json::member("plays", &Detail::plays, json::absent_as_null),
                              json::member("moreFrom", &Detail::more_from, json::absent_as_null));
}

}  // namespace orlume::catalog
