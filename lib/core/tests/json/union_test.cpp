/*
 * Checks reading and writing of variants in two JSON layouts. With an internal tag (Action, Reply)
 * the tag sits among the kind's own members; with an external one (Event, NullBodyEvent) the kind
 * is a bare name or the single key around its body. In both, the name picks the kind and the kind
 * then decides what else is accepted, so the tables mix errors about the tag with errors from the
 * chosen record. The two types of each layout differ in their flags, so the same input can pass
 * for one and fail for the other.
 */
#include <gtest/gtest.h>

#include "read_cases.hpp"
#include "test_records.hpp"

namespace orlume::json::testing {
namespace {

// The end of the unknown-tag message, shared by two rows; it lists the kinds in the order in which
// Action describes them.
constexpr const char* action_kinds =
    "expected one of `refresh`, `pending`, `request_friend`, `answer_friend_request`";

TEST(JsonInternallyTaggedUnions, FindTheTagAnywhereAndReadTheKindStrictly) {
  // The tag may come after the members, so those met earlier can only be checked once the kind is
  // known. With "gone" the error comes from the first tag, before the second can count as a
  // duplicate, whereas two valid tags do give the duplicate error.
  const ReadCase cases[] = {
      {"a kind without members", R"({"kind":"refresh"})", R"({"kind":"refresh"})"},
      {"further members of a kind without members are ignored", R"({"kind":"refresh","playerId":"p"})",
       R"({"kind":"refresh"})"},
      {"the tag last", R"({"playerId":"p","kind":"request_friend"})",
       R"({"kind":"request_friend","playerId":"p"})"},
      {"the tag between members", R"({"accept":true,"kind":"answer_friend_request","playerId":"p"})",
       R"({"kind":"answer_friend_request","playerId":"p","accept":true,"note":null})"},
      {"an unknown member of a struct kind", R"({"kind":"request_friend","playerId":"p","note":"x"})",
       "unknown field `note`, expected `playerId`"},
      {"a strict kind without members", R"({"kind":"pending","x":1})",
       "unknown field `x`, there are no fields"},
      {"a missing member of a struct kind", R"({"kind":"request_friend"})", "missing field `playerId`"},
      {"an empty object", "{}", "missing field `kind`"},
      {"the tag twice", R"({"kind":"refresh","kind":"refresh"})", "duplicate field `kind`"},
      {"tag names are case-sensitive", R"({"kind":"Refresh"})",
       std::string("unknown variant `Refresh`, ") + action_kinds},
      {"an unknown tag fails at once", R"({"kind":"gone","kind":"refresh"})",
       std::string("unknown variant `gone`, ") + action_kinds},
      {"a tag that is not a string", R"({"kind":1})",
       "invalid type: integer `1`, expected variant identifier"},
      {"null", "null", "invalid type: null, expected internally tagged enum Action"},
      {"a string", R"("refresh")",
       "invalid type: string \"refresh\", expected internally tagged enum Action"},
  };
  expect_reads<Action>(cases);
}

TEST(JsonInternallyTaggedUnions, ReadTheArrayFormWhereAllowed) {
  // The first element is the tag, and lengths count only what follows it: `["request_friend"]` has
  // length 0 and `["request_friend","p","q"]` has length 2. An empty array has no tag, so it gives
  // the same error as an empty object.
  const ReadCase cases[] = {
      {"a kind without members", R"(["refresh"])", R"({"kind":"refresh"})"},
      {"a struct kind", R"(["request_friend","p"])", R"({"kind":"request_friend","playerId":"p"})"},
      {"an empty array", "[]", "missing field `kind`"},
      {"a kind without members takes no element", R"(["refresh",1])",
       "invalid length 1, expected 0 elements in sequence"},
      {"too few members", R"(["answer_friend_request","p"])",
       "invalid length 1, expected struct variant Action::AnswerFriendRequest with 3 elements"},
      {"too few names one element", R"(["request_friend"])",
       "invalid length 0, expected struct variant Action::RequestFriend with 1 element"},
      {"too many members", R"(["request_friend","p","q"])",
       "invalid length 2, expected 1 element in sequence"},
      {"positions are not allowed here", "[0]", "invalid type: integer `0`, expected variant identifier"},
  };
  expect_reads<Action>(cases);
}

TEST(JsonInternallyTaggedUnions, AcceptTheKindsPositionWhereAllowed) {
  // Reply has four kinds, so positions 0 to 3 are valid and 7 is out of range. A position is a
  // form of input only: 2 is written back as the name request_friend.
  const ReadCase cases[] = {
      {"a position as the tag", R"({"playerId":"p","state":2})",
       R"({"state":"request_friend","playerId":"p"})"},
      {"a name as the tag", R"({"state":"refresh"})", R"({"state":"refresh"})"},
      {"a position past the last", R"({"state":7})",
       "invalid value: integer `7`, expected variant index 0 <= i < 4"},
      {"no array form unless allowed", R"(["refresh"])",
       "invalid type: sequence, expected internally tagged enum Reply"},
      {"the union's own tag key", R"({"kind":"refresh"})", "missing field `state`"},
  };
  expect_reads<Reply>(cases);
}

TEST(JsonExternallyTaggedUnions, ReadBareNamesAndSingleKeyObjects) {
  // In the two-key row the second body `{}` also lacks width and height, yet the error is about
  // the key count, which takes precedence. A bare "resized" names a known kind but brings no body
  // to read its required members from.
  const ReadCase cases[] = {
      {"a kind without members as a bare name", R"("closed")", R"("closed")"},
      {"a kind without members as a single key with null", R"({"closed":null})", R"("closed")"},
      {"a struct kind", R"({"resized":{"height":2,"width":1}})", R"({"resized":{"width":1,"height":2}})"},
      {"a struct kind in its array form", R"({"resized":[1,2]})", R"({"resized":{"width":1,"height":2}})"},
      {"a struct kind as a bare name", R"("resized")",
       "invalid type: unit variant, expected struct variant Event::Resized"},
      {"a struct kind with a mistyped body", R"({"resized":5})",
       "invalid type: integer `5`, expected struct variant Event::Resized"},
      {"a struct kind with an unknown member", R"({"resized":{"width":1,"height":2,"depth":3}})",
       "unknown field `depth`, expected `width` or `height`"},
      {"a kind without members with a value", R"({"closed":1})",
       "invalid type: integer `1`, expected unit variant Event::Closed"},
      {"an unknown name", R"("moved")", "unknown variant `moved`, expected `closed` or `resized`"},
      {"two keys", R"({"closed":null,"resized":{}})", "invalid value: map, expected map with a single key"},
      {"neither string nor map", "[]", "invalid type: sequence, expected string or map"},
  };
  expect_reads<Event>(cases);
}

TEST(JsonExternallyTaggedUnions, TakeOnlyNullAsTheBodyOfAKindWithoutMembersWhenAsked) {
  // The flag touches only the kind without members: `{}` is refused for closed, but for resized it
  // is read as a record and fails on width.
  const ReadCase cases[] = {
      {"a bare name", R"("closed")", R"("closed")"},
      {"a single key with null", R"({"closed":null})", R"("closed")"},
      {"a single key with an empty object", R"({"closed":{}})",
       "invalid type: map, expected unit variant Event::Closed"},
      {"a struct kind with an empty body still reads its members", R"({"resized":{}})",
       "missing field `width`"},
  };
  expect_reads<NullBodyEvent>(cases);
}

TEST(JsonUnions, WriteTheTagFirstOrAsTheWrappingKey) {
  EXPECT_EQ(write(Action(Answer{"p", false, "hi"})),
            R"({"kind":"answer_friend_request","playerId":"p","accept":false,"note":"hi"})");
  // Sorted output treats the tag as an ordinary key, so accept comes before kind.
  EXPECT_EQ(write_sorted(Action(Answer{"p", false, "hi"})),
            R"({"accept":false,"kind":"answer_friend_request","note":"hi","playerId":"p"})");
  EXPECT_EQ(write(Event(Closed{})), R"("closed")");
  EXPECT_EQ(write(Event(Resized{3, 4})), R"({"resized":{"width":3,"height":4}})");
}

}  // namespace
}  // namespace orlume::json::testing
