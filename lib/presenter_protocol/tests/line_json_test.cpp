/*
 * Checks which lines parse, which numbers convert and what the writer gives back. Apart from the
 * null pointer case, the values under test come from parse_line, so the helpers see number text as
 * the parser keeps it.
 */
#include "orlume/presenter_protocol/line_json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "orlume/presenter_protocol/limits.hpp"

namespace orlume::presenter_protocol {
namespace {

// The rows below wrap these arrays in one object, which is a level itself: 127 arrays make the 128
// levels still accepted.
std::string nested(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

TEST(LineJson, ParsesOneValueWithTheSharedChecks) {
  struct Case {
    std::string line;
    bool parses;
    const char* why;
  } cases[] = {
      {"{\"kind\":\"ready\"}", true, "a message"},
      {"{\"kind\":\"ready\"} \t\r", true, "white space after the value"},
      {"{\"kind\":\"ready\"}x", false, "anything else after the value"},
      {"", false, "an empty line"},
      {"{\"kind\":\"caf\xc3\xa9\"}", true, "UTF-8 text"},
      {"{\"kind\":\"caf\xc3\"}", false, "a cut UTF-8 sequence"},
      {"{\"kind\":\"\xed\xa0\x80\"}", false, "a surrogate"},
      {"{\"a\":" + nested(kMaxNesting - 1) + "}", true, "128 levels"},
      {"{\"a\":" + nested(kMaxNesting) + "}", false, "129 levels"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_line(c.line).has_value(), c.parses) << c.why;
}

// The rows cover the three number forms and the edges of the range. 9.3e18 lies past 2^63, about
// 9.22e18, and 1e999 is valid JSON text but too large for a double, so both parse and yet give
// none.
TEST(LineJson, AnIntegerIsAnIntegralNumberWithinSigned64Bits) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> integer;
  } cases[] = {
      {"3", 3},
      {"3.0", 3},
      {"3e0", 3},
      {"0", 0},
      {"-1", -1},
      {"-0.0", 0},
      {"3.5", std::nullopt},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775808", INT64_MIN},
      {"9.3e18", std::nullopt},
      {"1e999", std::nullopt},
      {"\"3\"", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& c : cases) {
    auto value = parse_line(c.text);
    // Each row has to parse, so that a none below comes from the conversion and not from a refused
    // line. Stopping here also keeps the dereference valid.
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(integer_of(&*value), c.integer) << c.text;
  }
  EXPECT_EQ(integer_of(nullptr), std::nullopt);
}

TEST(LineJson, AnyNumberReadsAsADouble) {
  struct Case {
    const char* text;
    std::optional<double> number;
  } cases[] = {{"300", 300.0}, {"300.5", 300.5},          {"-2", -2.0},
               {"0", 0.0},     {"\"300\"", std::nullopt}, {"null", std::nullopt}};
  for (const auto& c : cases) {
    auto value = parse_line(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(number_of(&*value), c.number) << c.text;
  }
}

TEST(LineJson, WritesCompactTextThatReadsBack) {
  // The writer drops the spaces but keeps the line feed escaped, since a raw one would cut the
  // line in two.
  auto value = parse_line("{ \"kind\" : \"reply\", \"id\" : 7, \"text\" : \"a\\nb/\" }");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(write_line(*value).value(), "{\"kind\":\"reply\",\"id\":7,\"text\":\"a\\nb/\"}");
  ASSERT_NE(string_member(*value, "kind"), nullptr);
  EXPECT_EQ(*string_member(*value, "kind"), "reply");
  // The member exists but holds the number 7, which gives nullptr just as a missing member would.
  EXPECT_EQ(string_member(*value, "id"), nullptr);
}

}  // namespace
}  // namespace orlume::presenter_protocol
