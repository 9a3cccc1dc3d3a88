/*
 * Parses JSON texts and checks the value written back, the exact error with its line and column,
 * the depth limit and the memory taken by strings. Most cases go through expect_parse(), which
 * parses, writes the result and compares. Because the parser keeps order, duplicates and number
 * spellings, the written text shows what was read. The tests on memory and on find() look at the
 * parsed values directly.
 */
#include "orlume/core/json/parse.hpp"

#include <gtest/gtest.h>

#include <string>

#include "orlume/core/json/write.hpp"

namespace orlume::json {
namespace {

struct ParseCase {
  const char* why;
  std::string text;
  std::string expected;  // the value written back, or the parse error text
};

void expect_parse(const ParseCase& c, ParseOptions options = {}) {
  SCOPED_TRACE(c.why);
  Result<Value, ParseError> value = parse(c.text, options);
  // One expected text serves both outcomes. A text wrongly accepted fails as well, because its
  // written form does not match the error that was expected.
  if (!value) {
    EXPECT_EQ(value.error().text, c.expected);
    return;
  }
  Result<std::string, WriteError> written = write(*value);
  // In a helper, ASSERT leaves just the helper and not the calling test, so the cases after this
  // one still run.
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, c.expected);
}

TEST(JsonParse, KeepsMembersInArrivalOrderWithDuplicatesAndExactNumbers) {
  const ParseCase cases[] = {
      {"members keep arrival order", R"({"b":1,"a":2})", R"({"b":1,"a":2})"},
      {"duplicates are kept", R"({"a":1,"a":2})", R"({"a":1,"a":2})"},
      {"number text is kept exactly", "[1.50,1E2,-0,18446744073709551616,0.1e-7]",
       "[1.50,1E2,-0,18446744073709551616,0.1e-7]"},
      {"escapes are decoded and written back", R"(["\u0041\/\n\u00e9"])", "[\"A/\\n\xc3\xa9\"]"},
      {"whitespace between tokens is dropped", " { \"a\" : [ true , false , null ] } ",
       R"({"a":[true,false,null]})"},
  };
  for (const ParseCase& c : cases) expect_parse(c);
}

TEST(JsonParse, AcceptsExactlyOneValueFollowedOnlyBySpaceTabLineFeedOrCarriageReturn) {
  // Columns count bytes from 1 and point at the one that is wrong: the x after {"a":1} is the
  // eighth. At the end of the input the column is that of the last byte read, 5 for {"a":, and it
  // is 0 for an empty text or right after a line feed.
  const ParseCase cases[] = {
      {"space and line feed after the value", "{\"a\":1} \n", R"({"a":1})"},
      {"tab and carriage return after the value", "[]\t\r", "[]"},
      {"a letter after the value", "{\"a\":1}x", "trailing characters at line 1 column 8"},
      {"a second value", "1 2", "trailing characters at line 1 column 3"},
      {"a form feed is not JSON whitespace", "1\f", "trailing characters at line 1 column 2"},
      {"nothing at all", "", "EOF while parsing a value at line 1 column 0"},
      {"only whitespace", " \n", "EOF while parsing a value at line 2 column 0"},
      {"not a value", "x", "expected value at line 1 column 1"},
      {"an unfinished object", "{\"a\":", "EOF while parsing a value at line 1 column 5"},
      {"a trailing comma", "[1,]", "expected value at line 1 column 4"},
      {"a comment", "/**/1", "expected value at line 1 column 1"},
      {"invalid UTF-8 in a string", "\"\xff\"", "invalid unicode code point at line 1 column 2"},
      {"a raw control character in a string", "\"\x01\"",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 2"},
  };
  for (const ParseCase& c : cases) expect_parse(c);
}

TEST(JsonParse, ReadsTheDepthLimitAndRefusesOneLevelMore) {
  // Depth 3 gives [[[]]], so the column of an opening bracket equals its level, and the expected
  // errors point at the first bracket over the limit.
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  expect_parse({"128 levels by default", nested(128), nested(128)});
  expect_parse({"129 levels refused", nested(129), "recursion limit exceeded at line 1 column 129"});
  expect_parse({"127 levels with a limit of 127", nested(127), nested(127)}, {.max_depth = 127});
  expect_parse({"128 levels refused with a limit of 127", nested(128),
                "recursion limit exceeded at line 1 column 128"},
               {.max_depth = 127});
  // 129 nested objects, one over the default limit, with a 1 in the innermost.
  std::string objects;
  for (int i = 0; i < 129; ++i) objects += "{\"a\":";
  objects += "1" + std::string(129, '}');
  EXPECT_FALSE(parse(objects).has_value()) << "objects count as levels too";
}

TEST(JsonParse, GivesEachEscapedStringAndKeyOnlyTheRoomOfItsOwnText) {
  // A long document of short escaped texts: a buffer the size of the document for each of them
  // made a library push allocate hundreds of megabytes.
  std::string text = "[";
  for (int i = 0; i < 200; ++i)
    text += (i == 0 ? "" : ",") + std::string(R"({"k\u00e9y":"\u00e9dition )") + std::to_string(i) +
            R"( \u00e9dition"})";
  // A long string without escapes ends the document and adds 50,000 bytes, so a buffer sized by
  // the document would far exceed the bound of 64 checked below.
  text += ",\"" + std::string(50'000, 'x') + "\"]";
  Result<Value, ParseError> value = parse(text);
  ASSERT_TRUE(value.has_value());
  const Array& items = value->as_array();
  // Stops before the last item, which is that long string and not an object.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    const Member& member = items[i].as_object().front();
    // The bound leaves room for rounding up: a key takes 4 bytes in UTF-8 and the longest of these
    // strings, number 199, takes 21.
    EXPECT_LT(member.key.capacity(), 64u) << "key " << i;
    EXPECT_LT(member.value.as_string().capacity(), 64u) << "string " << i;
  }
  // The literal is split after \xa9 because the "d" that follows is a hex digit and would be read
  // as part of the escape.
  EXPECT_EQ(items[1].as_object().front().value.as_string(),
            "\xc3\xa9"
            "dition 1 \xc3\xa9"
            "dition");
}

TEST(JsonParse, FindsTheFirstMemberWithAKey) {
  Result<Value, ParseError> value = parse(R"({"a":1,"b":2,"a":3})");
  ASSERT_TRUE(value.has_value());
  ASSERT_NE(value->find("a"), nullptr);
  // Of the two members named "a" the first wins, so the result is 1 and not 3.
  EXPECT_EQ(value->find("a")->number_text(), "1");
  EXPECT_EQ(value->find("c"), nullptr);
  // Asking a value that is not an object is allowed and finds nothing, so callers need not check
  // the type first.
  EXPECT_EQ(Value::string("x").find("a"), nullptr);
}

}  // namespace
}  // namespace orlume::json
