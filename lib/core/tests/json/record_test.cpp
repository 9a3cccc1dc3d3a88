/*
 * Checks how described records are read from JSON text and written back, in object, array and
 * sorted form and inside lists and optionals. The read tests are tables: expect_reads reads a
 * row's input and, on success, writes the record and compares that text; on failure it compares
 * the error text with the same column. The later tests build or read records themselves and
 * compare write, write_sorted and write(to_value(...)) with one another or with literal text. Most
 * record types come from test_records.hpp, so a changed description there shifts the expected
 * strings here.
 */
#include <gtest/gtest.h>

#include "read_cases.hpp"
#include "test_records.hpp"

namespace orlume::json::testing {
namespace {

// The rows compare written text, so they pin the write side too: an absent artwork comes back as
// null, while an absent cursor is missing from the output.
TEST(JsonRecords, ReadMembersInAnyOrderAndFillAbsentOnes) {
  const ReadCase cases[] = {
      {"only the required member", R"({"id":"a"})",
       R"({"id":"a","artwork":null,"homeEligible":true,"launch":"idle","spaces":[]})"},
      {"members in another order", R"({"homeEligible":false,"cursor":"c","id":"a","artwork":"x.png"})",
       R"({"id":"a","artwork":"x.png","cursor":"c","homeEligible":false,"launch":"idle","spaces":[]})"},
      {"null reads as absent", R"({"id":"a","artwork":null,"cursor":null})",
       R"({"id":"a","artwork":null,"homeEligible":true,"launch":"idle","spaces":[]})"},
      {"a lenient record ignores unknown members, given twice too", R"({"id":"a","x":1,"x":2})",
       R"({"id":"a","artwork":null,"homeEligible":true,"launch":"idle","spaces":[]})"},
      {"a nested record", R"({"id":"a","spaces":[{"bytes":5,"id":"s"}]})",
       R"({"id":"a","artwork":null,"homeEligible":true,"launch":"idle","spaces":[{"id":"s","bytes":5,"removable":false}]})"},
  };
  expect_reads<Item>(cases);
}

TEST(JsonRecords, RefuseMissingDuplicateUnknownAndMistypedMembers) {
  const ReadCase cases[] = {
      {"a required member missing", R"({"artwork":null})", "missing field `id`"},
      {"a member given twice", R"({"id":"a","id":"b"})", "duplicate field `id`"},
      {"an optional member given twice", R"({"id":"a","artwork":null,"artwork":"x"})",
       "duplicate field `artwork`"},
      {"a mistyped member", R"({"id":5})", "invalid type: integer `5`, expected a string"},
      {"a mistyped nested member", R"({"id":"a","spaces":[{"id":"s","bytes":-1}]})",
       "invalid value: integer `-1`, expected u64"},
      {"a strict nested record with an unknown member", R"({"id":"a","spaces":[{"id":"s","bytes":1,"x":0}]})",
       "unknown field `x`, expected one of `id`, `bytes`, `removable`"},
      {"not an object", R"("a")", "invalid type: string \"a\", expected struct Item"},
      {"null", "null", "invalid type: null, expected struct Item"},
  };
  expect_reads<Item>(cases);
  // In the third row the unknown `c` comes before the second `a`, so a reader that put off unknown
  // names would report the duplicate instead. In the fourth, `a` is missing too, but that is only
  // known once the object ends, so the duplicate `b` is reported.
  const ReadCase pair_cases[] = {
      {"two names joined by or", R"({"a":"1","c":"2"})", "unknown field `c`, expected `a` or `b`"},
      {"the first missing member in declaration order", "{}", "missing field `a`"},
      {"an error met first wins", R"({"c":1,"a":"1","a":"2"})", "unknown field `c`, expected `a` or `b`"},
      {"a duplicate met before a missing member", R"({"b":"1","b":"2"})", "duplicate field `b`"},
      {"no array form unless allowed", R"(["1","2"])", "invalid type: sequence, expected struct Pair"},
  };
  expect_reads<Pair>(pair_cases);
  // The wording depends on how many names are expected: one is given bare, two are joined by "or",
  // and the three of Space above become "one of" a list.
  expect_reads<Single>({"a single expected name", R"({"x":1})", "unknown field `x`, expected `h`"});
}

TEST(JsonRecords, ReadTheArrayOfMemberValuesWhereAllowed) {
  // Values are matched to members by declaration order, so only members at the end can be left
  // off, and only when they have a default. `["s"]` stops before bytes, which has none, and the
  // error sets the length found (1) against the full member count (3), not against the 2 that
  // would be enough.
  const ReadCase cases[] = {
      {"every member", R"(["s",5,true])", R"({"id":"s","bytes":5,"removable":true})"},
      {"a defaulted member left off at the end", R"(["s",5])", R"({"id":"s","bytes":5,"removable":false})"},
      {"a required member left off", R"(["s"])", "invalid length 1, expected struct Space with 3 elements"},
      {"an empty array", "[]", "invalid length 0, expected struct Space with 3 elements"},
      {"one value too many", R"(["s",5,true,1])", "invalid length 4, expected 3 elements in sequence"},
      {"a mistyped value", R"(["s","5"])", "invalid type: string \"5\", expected u64"},
  };
  expect_reads<Space>(cases);
  const ReadCase single_cases[] = {
      {"one member", "[7]", R"({"h":7})"},
      {"too few names one element", "[]", "invalid length 0, expected struct Single with 1 element"},
      {"too many names one element", "[7,8]", "invalid length 2, expected 1 element in sequence"},
  };
  expect_reads<Single>(single_cases);
  // The object form takes a missing artwork or cursor as absent, but here their places have to be
  // filled, with null if need be.
  expect_reads<Item>({"optional members without a default are required in the array form", R"(["a"])",
                      "invalid length 1, expected struct Item with 6 elements"});
  // The fifth value, 1, is a position in LaunchState's names (idle is 0, updating is 1). The inner
  // `["s",1]` stops after bytes, so removable falls back to false.
  expect_reads<Item>(
      {"the array form of the outer and nested records", R"(["a",null,"c",false,1,[["s",1]]])",
       R"({"id":"a","artwork":null,"cursor":"c","homeEligible":false,"launch":"updating","spaces":[{"id":"s","bytes":1,"removable":false}]})"});
}

TEST(JsonRecords, ReadInListsAndOptionalsAsOnTheirOwn) {
  // The middle record sets homeEligible to false and launch to updating; the third must still come
  // out with true and idle, which would fail if values carried over from one element to the next.
  const ReadCase list_cases[] = {
      {"each record gets its own defaults, in either form",
       R"([{"id":"a"},["b",null,null,false,1,[]],{"id":"c"}])",
       R"([{"id":"a","artwork":null,"homeEligible":true,"launch":"idle","spaces":[]},)"
       R"({"id":"b","artwork":null,"homeEligible":false,"launch":"updating","spaces":[]},)"
       R"({"id":"c","artwork":null,"homeEligible":true,"launch":"idle","spaces":[]}])"},
      {"a bad record after good ones", R"([{"id":"a"},{"id":"b","spaces":[["s"]]}])",
       "invalid length 1, expected struct Space with 3 elements"},
      {"not a list", R"({"id":"a"})", "invalid type: map, expected a sequence"},
  };
  expect_reads<std::vector<Item>>(list_cases);
  const ReadCase optional_cases[] = {
      {"null", "null", "null"},
      {"a record", R"({"id":"a","cursor":"c"})",
       R"({"id":"a","artwork":null,"cursor":"c","homeEligible":true,"launch":"idle","spaces":[]})"},
      {"a bad record", R"({"id":1})", "invalid type: integer `1`, expected a string"},
  };
  expect_reads<std::optional<Item>>(optional_cases);
}

TEST(JsonRecords, WriteInDeclarationOrderOrInAscendingKeyOrder) {
  // The members come in neither output order, launch uses the single-key form, the accented letter
  // is escaped, and bytes is the largest 64-bit unsigned value, which a double could not hold
  // exactly.
  const std::string input =
      R"({"spaces":[{"removable":true,"bytes":18446744073709551615,"id":"s\u00e9"}],"launch":{"running":null},"id":"a/b\"c","homeEligible":false,"cursor":"z"})";
  Result<Item, ReadError> item = read_text<Item>(input);
  ASSERT_TRUE(item.has_value()) << item.error().text;
  const std::string text_form =
      "{\"id\":\"a/b\\\"c\",\"artwork\":null,\"cursor\":\"z\",\"homeEligible\":false,\"launch\":\"running\","
      "\"spaces\":[{\"id\":\"s\xc3\xa9\",\"bytes\":18446744073709551615,\"removable\":true}]}";
  // Sorting reaches the nested record as well: bytes moves ahead of id there, just as homeEligible
  // does in the outer one.
  const std::string value_form =
      "{\"artwork\":null,\"cursor\":\"z\",\"homeEligible\":false,\"id\":\"a/b\\\"c\",\"launch\":\"running\","
      "\"spaces\":[{\"bytes\":18446744073709551615,\"id\":\"s\xc3\xa9\",\"removable\":true}]}";
  EXPECT_EQ(write(*item), text_form);
  EXPECT_EQ(write_sorted(*item), value_form);
  Result<Item, ReadError> again = read_text<Item>(text_form);
  ASSERT_TRUE(again.has_value()) << again.error().text;
  EXPECT_EQ(write(*again), text_form) << "the text form reads back to itself";
  EXPECT_EQ(write_sorted(*again), value_form);
}

TEST(JsonRecords, LeaveOutAbsentMembersOnlyWhereDescribed) {
  Item item;
  item.id = "a";
  EXPECT_EQ(write(item), R"({"id":"a","artwork":null,"homeEligible":true,"launch":"idle","spaces":[]})");
  item.cursor = "c";
  EXPECT_EQ(write(item),
            R"({"id":"a","artwork":null,"cursor":"c","homeEligible":true,"launch":"idle","spaces":[]})");
}

// The text form is written straight from the record; it must be what writing the record's value gives.
template <typename T>
void expect_written_as_its_value(const char* why, const T& item) {
  SCOPED_TRACE(why);
  EXPECT_EQ(write(item), write(to_value(item)));
}

// Keys are written from a table made once per record; they are escaped like any other string.
struct Quoted {
  std::string said;
  int count = 0;
};
constexpr auto describe(tag<Quoted>) {
  // The second key holds a real tab followed by "here", which is written as a backslash and t; the
  // first needs both quote and backslash escapes.
  return record<Quoted>("Quoted", strict, member("say \"hi\"\\", &Quoted::said),
                        member("tab\there", &Quoted::count));
}
struct BadKey {
  std::string text;
};
constexpr auto describe(tag<BadKey>) {
  // The byte 0xff occurs in no UTF-8 text, yet the description itself compiles; the key is refused
  // when a record is written.
  return record<BadKey>("BadKey", strict, member("\xff", &BadKey::text));
}

TEST(JsonRecords, WriteTheTextOfTheirValueWithoutMakingIt) {
  Item bare;
  bare.id = "a";
  Item full;
  // The slash also ends the `\x01` escape, since a hex escape takes in as many hex digits as
  // follow it.
  full.id = "q\"\\\n\x01/\xc3\xa9";
  full.artwork = "x.png";
  full.cursor = "c";
  full.home_eligible = false;
  full.launch = LaunchState::stopping;
  full.spaces = {{"s", 18446744073709551615u, true}, {"t", 0, false}};
  Item odd_enum = bare;
  odd_enum.launch = static_cast<LaunchState>(99);  // outside the description: null
  expect_written_as_its_value("defaults and absent members", bare);
  expect_written_as_its_value("every member, escapes and nested records", full);
  expect_written_as_its_value("an enum value outside its description", odd_enum);
  expect_written_as_its_value("a list of records", std::vector<Item>{bare, full});
  expect_written_as_its_value("an absent optional record", std::optional<Item>());
  expect_written_as_its_value("an internally tagged kind without members", Reply(Refresh{}));
  expect_written_as_its_value("an internally tagged kind with members", Reply(Answer{"p", true, "hi"}));
  expect_written_as_its_value("an externally tagged kind without members", Event(Closed{}));
  expect_written_as_its_value("an externally tagged kind with members", Event(Resized{640, 480}));
  expect_written_as_its_value("a plain variant", Action(RequestFriend{"p"}));

  expect_written_as_its_value("keys that need escapes", Quoted{"a", 1});
  EXPECT_EQ(write(Quoted{"a", 1}), R"({"say \"hi\"\\":"a","tab\there":1})");

  Item bad = bare;
  // The first space is good and the second is not, so the bad id is met only after valid members,
  // and the write must still give an error instead of partial text.
  bad.spaces = {{"ok", 1, false}, {"\xff", 2, false}};
  const auto direct = write(bad);
  ASSERT_FALSE(direct.has_value());
  EXPECT_EQ(direct.error(), write(to_value(bad)).error()) << "invalid UTF-8 is refused alike";
  const auto bad_key = write(BadKey{"a"});
  ASSERT_FALSE(bad_key.has_value());
  EXPECT_EQ(bad_key.error(), write(to_value(BadKey{"a"})).error())
      << "a key that is not UTF-8 is refused alike";
}

}  // namespace
}  // namespace orlume::json::testing
