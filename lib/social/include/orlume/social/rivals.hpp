/*
 * Records for rivalries and for a side-by-side comparison of two players. A Comparison holds the
 * Rival, then one ComparedGame per game, each with what both sides played and a list of Rankings;
 * a Ranking leads down to a RankingPlace and its Rating. Everything but Rating is a described
 * record. Rating has its own Codec at the end, because it is a bare number whose digits must
 * survive a round trip.
 */
#pragma once
// Rivalries and the comparison of two rivals' games. A rating keeps the exact text of its number.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/social/friends.hpp"

namespace orlume::auth::social::rivals {

using friends::kRecord;

// A JSON number as its decimal text: "1.50" stays "1.50", "2.5e3" stays "2.5e3"; an integer within
// 64 bits is held in plain decimal ("-0" becomes "0").
struct Rating {
  // Starts as "0" and not empty, so a Rating that was never read still holds the text of a number
  // when written.
  std::string text = "0";
  // Compares the text, not the value: "1.50" and "1.5" are unequal. Ordering is not defined, so
  // sorting by rating needs a conversion first.
  bool operator==(const Rating&) const = default;
};

struct RivalGame {
  std::string id;
  std::optional<std::string> title{};
};

constexpr auto describe(json::tag<RivalGame>) {
  return json::record<RivalGame>("RivalGame", kRecord, json::member("id", &RivalGame::id),
                                 json::member("title", &RivalGame::title));
}

struct Rival {
  friends::Player player;
  std::optional<RivalGame> game{};
  std::optional<std::string> updated_at{};
};

constexpr auto describe(json::tag<Rival>) {
  return json::record<Rival>("Rival", kRecord, json::member("player", &Rival::player),
                             json::member("game", &Rival::game),
                             json::member("updatedAt", &Rival::updated_at));
}

// No play at all can be expressed without an optional: 0 seconds and no date. That is why
// ComparedGame holds both sides as plain members.
struct Played {
  std::uint64_t playtime_seconds = 0;
  std::optional<std::string> last_played_at{};
};

constexpr auto describe(json::tag<Played>) {
  return json::record<Played>("Played", kRecord, json::member("playtimeSeconds", &Played::playtime_seconds),
                              json::member("lastPlayedAt", &Played::last_played_at));
}

// A position makes sense only together with players, as in place 3 of 40. The zeros are starting
// values, and a player without a place is expressed by an empty optional in Ranking.
struct RankingPlace {
  Rating rating;
  std::uint64_t games = 0;
  std::uint64_t position = 0;
  std::uint64_t players = 0;
};

constexpr auto describe(json::tag<RankingPlace>) {
  return json::record<RankingPlace>("RankingPlace", kRecord, json::member("rating", &RankingPlace::rating),
                                    json::member("games", &RankingPlace::games),
                                    json::member("position", &RankingPlace::position),
                                    json::member("players", &RankingPlace::players));
}

// Either side may be missing independently, so both have to be tested before their places are
// compared.
struct Ranking {
  std::string ranking_id;
  std::optional<RankingPlace> you{};
  std::optional<RankingPlace> rival{};
};

constexpr auto describe(json::tag<Ranking>) {
  return json::record<Ranking>("Ranking", kRecord, json::member("rankingId", &Ranking::ranking_id),
                               json::member("you", &Ranking::you), json::member("rival", &Ranking::rival));
}

// Here title is a plain string and slug the optional part, unlike RivalGame, where the title
// itself may be absent.
struct ComparedGame {
  std::string game_id;
  std::string title;
  std::optional<std::string> slug{};
  Played you;
  Played rival;
  std::vector<Ranking> rankings{};
};

constexpr auto describe(json::tag<ComparedGame>) {
  return json::record<ComparedGame>(
      "ComparedGame", kRecord, json::member("gameId", &ComparedGame::game_id),
      json::member("title", &ComparedGame::title), json::member("slug", &ComparedGame::slug),
      json::member("you", &ComparedGame::you), json::member("rival", &ComparedGame::rival),
      json::member("rankings", &ComparedGame::rankings));
}

struct Stamps {
  std::uint64_t you = 0;
  std::uint64_t rival = 0;
};

constexpr auto describe(json::tag<Stamps>) {
  return json::record<Stamps>("Stamps", kRecord, json::member("you", &Stamps::you),
                              json::member("rival", &Stamps::rival));
}

struct Comparison {
  Rival rival;
  std::optional<std::string> since{};
  std::vector<ComparedGame> games{};
  // Optional as a pair: either both counts are there or neither is. An empty value is therefore
  // different from two zeros, and showing it as 0 to 0 would invent a result.
  std::optional<Stamps> passport_stamps{};
};

constexpr auto describe(json::tag<Comparison>) {
  return json::record<Comparison>("Comparison", kRecord, json::member("rival", &Comparison::rival),
                                  json::member("since", &Comparison::since),
                                  json::member("games", &Comparison::games),
                                  json::member("passportStamps", &Comparison::passport_stamps));
}

}  // namespace orlume::auth::social::rivals

// Placed outside the rivals namespace because a specialization of Codec has to be declared in a
// scope that encloses orlume::json. It makes a Rating appear as a number, where a describe
// overload would have made it an object with a text member.
template <>
struct orlume::json::Codec<orlume::auth::social::rivals::Rating> {
  using writes_as = double;  // a number, its text kept exactly
  // A failed read comes back as a ReadError in the Result, which the caller has to check before
  // using the rating.
  static Result<auth::social::rivals::Rating, ReadError> read(const Value& value);
  // Passes the digits on without going through double, which would turn "1.50" into 1.5. The text
  // is not checked here, so code that fills a Rating by hand must supply valid JSON number text.
  static Value to_value(const auth::social::rivals::Rating& rating) { return Value::number(rating.text); }
};
