/*
 * Checks the JSON text writer on plain strings and Value trees, without record descriptions:
 * string escaping, UTF-8 checks, compact output and key sorting.
 */
#include "orlume/core/json/write.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "orlume/core/json/parse.hpp"

namespace orlume::json {
namespace {

struct EscapeCase {
  const char* why;
  std::string text;
  std::string expected;  // the string written as JSON
};

TEST(JsonWrite, EscapesQuotesBackslashesAndControlCharactersOnly) {
  // The row with a zero byte passes the length 3, because a std::string made from the bare literal
  // would end at that zero and be empty.
  const EscapeCase cases[] = {
      {"plain text", "abc", R"("abc")"},
      {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
      {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"other control characters", std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"delete is written as it is", "\x7f", "\"\x7f\""},
      {"slash is written as it is", "a/b", R"("a/b")"},
      {"non-ASCII as raw UTF-8", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae",
       "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae\""},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(write(Value::string(c.text)), c.expected);
  }
}

// An empty view may point nowhere (a secret's empty text does): appending it adds nothing.
TEST(JsonWrite, AppendsAnEmptyViewThatPointsNowhere) {
  std::string out = "[";
  put(out, std::string_view{});
  ASSERT_TRUE(write_string_to(out, std::string_view{}).has_value());
  put(out, ']');
  EXPECT_EQ(out, R"([""])");
}

TEST(JsonWrite, RefusesStringsThatAreNotUtf8) {
  // Here expected holds the error text. The byte number is where the bad sequence starts, counted
  // from 0: `a` fills byte 0, so the lone 0x80 is at 1, while the truncated e2 82 is reported at
  // 0, its first byte.
  const EscapeCase cases[] = {
      {"a lone continuation byte", "a\x80", "invalid UTF-8 in string at byte 1"},
      {"a truncated sequence", "\xe2\x82", "invalid UTF-8 in string at byte 0"},
      {"an overlong form", "\xc0\xaf", "invalid UTF-8 in string at byte 0"},
      {"a surrogate", "\xed\xa0\x80", "invalid UTF-8 in string at byte 0"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "invalid UTF-8 in string at byte 0"},
      {"a byte never used", "\xff", "invalid UTF-8 in string at byte 0"},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(write(Value::string(c.text)), fail(WriteError{c.expected}));
    // The value is null, so only the key can make this write fail.
    Object members;
    members.push_back(Member{c.text, Value::null()});
    EXPECT_FALSE(write(Value::object(std::move(members))).has_value()) << "keys are checked too";
  }
}

TEST(JsonWrite, WritesCompactlyAndSortsKeysByBytesOnRequest) {
  // Parsing keeps both `a` members: a Value object takes repeated keys, unlike the reading of a
  // record's own members.
  Result<Value, ParseError> value =
      parse(R"({"b":1,"a":{"z":[{"y":1,"x":2}],"\u00e9":0,"Z":true},"a":null})");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(write(*value),
            "{\"b\":1,\"a\":{\"z\":[{\"y\":1,\"x\":2}],\"\xc3\xa9\":0,\"Z\":true},\"a\":null}");
  // Keys compare as bytes, so Z (0x5a) comes before z (0x7a) and the accented letter (0xc3 first)
  // last. The two `a` members keep their input order, and sorting also reaches the object inside
  // the array.
  EXPECT_EQ(write(sorted(*value)),
            "{\"a\":{\"Z\":true,\"z\":[{\"x\":2,\"y\":1}],\"\xc3\xa9\":0},\"a\":null,\"b\":1}");
}

}  // namespace
}  // namespace orlume::json
