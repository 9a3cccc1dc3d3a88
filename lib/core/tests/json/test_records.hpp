/*
 * Gives the tests small types together with the descriptions that drive reading, writing and
 * shapes. Each describe(tag<T>) overload is a constexpr function that ties JSON names to data
 * members, enum values or variant kinds and sets flags for what input is accepted. Order matters
 * in these lists: it sets the text output order, the places in the array form and the positions
 * accepted as numbers. Unions build on the records, since a kind with members is read by its own
 * description.
 */
#pragma once
// Small records used only by the kit's tests.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/record.hpp"

namespace orlume::json::testing {

enum class Status { pending, paid, expired };
constexpr auto describe(tag<Status>) {
  return enumeration<Status>("Status", lenient, named(Status::pending, "pending"),
                             named(Status::paid, "paid"), named(Status::expired, "expired"));
}

// The same names, with every alternative shape allowed.
enum class LaunchState { idle, updating, starting, running, stopping };
// The number 1 reads as updating and `{"running":null}` as running. Moving a named() entry changes
// what a number means.
constexpr auto describe(tag<LaunchState>) {
  return enumeration<LaunchState>(
      "LaunchState", index_form | single_key_form, named(LaunchState::idle, "idle"),
      named(LaunchState::updating, "updating"), named(LaunchState::starting, "starting"),
      named(LaunchState::running, "running"), named(LaunchState::stopping, "stopping_now"));
}

struct Space {
  std::string id;
  std::uint64_t bytes = 0;
  bool removable = false;
};
// id and bytes have no default in the description, so the input must give them; the initialiser
// `bytes = 0` does not make that member optional.
constexpr auto describe(tag<Space>) {
  return record<Space>("Space", strict | array_form, member("id", &Space::id), member("bytes", &Space::bytes),
                       member("removable", &Space::removable, defaults_to(false)));
}

struct Item {
  std::string id;
  std::optional<std::string> artwork;
  std::optional<std::string> cursor;
  bool home_eligible = true;
  LaunchState launch = LaunchState::idle;
  std::vector<Space> spaces;
};
// artwork and cursor have the same type but differ when absent: artwork is written as null, cursor
// is left out. launch and spaces fall back to idle and an empty list.
constexpr auto describe(tag<Item>) {
  return record<Item>("Item", lenient | array_form, member("id", &Item::id),
                      member("artwork", &Item::artwork, absent_as_null),
                      member("cursor", &Item::cursor, left_out_when_absent),
                      member("homeEligible", &Item::home_eligible, defaults_to(true)),
                      member("launch", &Item::launch, defaulted), member("spaces", &Item::spaces, defaulted));
}

struct Pair {
  std::string a;
  std::string b;
};
// Without array_form, `["1","2"]` is refused although it has the right number of values.
constexpr auto describe(tag<Pair>) {
  return record<Pair>("Pair", strict, member("a", &Pair::a), member("b", &Pair::b));
}

struct Single {
  std::uint8_t height = 0;
};
constexpr auto describe(tag<Single>) {
  return record<Single>("Single", strict | array_form, member("h", &Single::height));
}

// An internally tagged union: kinds without members, one strict kind without members, struct kinds.
struct Refresh {};
struct Pending {};
// This empty description sets Pending apart from Refresh: with it an unknown member is refused,
// while Refresh, which has none, ignores further members.
constexpr auto describe(tag<Pending>) {
  return record<Pending>("Pending", strict);
}
struct RequestFriend {
  std::string player_id;
};
constexpr auto describe(tag<RequestFriend>) {
  return record<RequestFriend>("RequestFriend", strict, member("playerId", &RequestFriend::player_id));
}
struct Answer {
  std::string player_id;
  bool accept = false;
  std::optional<std::string> note;
};
// note has no presence option and, being an optional, is written as null when absent.
constexpr auto describe(tag<Answer>) {
  return record<Answer>("AnswerFriendRequest", strict, member("playerId", &Answer::player_id),
                        member("accept", &Answer::accept), member("note", &Answer::note));
}
using Action = std::variant<Refresh, Pending, RequestFriend, Answer>;

// The same kinds, tagged by "state", which may also be a kind's position.
struct Reply : std::variant<Refresh, Pending, RequestFriend, Answer> {
  using variant::variant;
};
// Reply is a type of its own, so it can have a different description from Action although the
// kinds are the same. Position 2 selects request_friend.
constexpr auto describe(tag<Reply>) {
  return internally_tagged<Reply>("Reply", "state", index_form, kind<Refresh>("refresh"),
                                  kind<Pending>("pending"), kind<RequestFriend>("request_friend"),
                                  kind<Answer>("answer_friend_request"));
}

// An externally tagged union.
struct Closed {};
struct Resized {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};
constexpr auto describe(tag<Resized>) {
  return record<Resized>("Resized", strict | array_form, member("width", &Resized::width),
                         member("height", &Resized::height));
}
struct Event : std::variant<Closed, Resized> {
  using variant::variant;
};
constexpr auto describe(tag<Event>) {
  return externally_tagged<Event>("Event", lenient, kind<Closed>("closed"), kind<Resized>("resized"));
}
// The same kinds, whose kind without members takes only null as its body.
struct NullBodyEvent : std::variant<Closed, Resized> {
  using variant::variant;
};
// The described name is again "Event", so errors read `Event::Closed` for this type too.
constexpr auto describe(tag<NullBodyEvent>) {
  return externally_tagged<NullBodyEvent>("Event", null_unit_body, kind<Closed>("closed"),
                                          kind<Resized>("resized"));
}

}  // namespace orlume::json::testing

namespace orlume::json {
// Action is only an alias, so this overload belongs to that exact std::variant and would serve any
// other alias of it.
constexpr auto describe(tag<testing::Action>) {
  return internally_tagged<testing::Action>(
      "Action", "kind", array_form, kind<testing::Refresh>("refresh"), kind<testing::Pending>("pending"),
      kind<testing::RequestFriend>("request_friend"), kind<testing::Answer>("answer_friend_request"));
}
}  // namespace orlume::json
