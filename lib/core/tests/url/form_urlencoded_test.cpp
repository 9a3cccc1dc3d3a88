/*
 * Checks the form format in three steps: parsing text into pairs, encoding a single string, and
 * serializing pairs, which are then parsed again to show that nothing is lost. Names and values
 * are plain bytes on the pair side and escaped on the text side.
 */
#include <gtest/gtest.h>

#include <vector>

#include "orlume/core/url.hpp"

namespace orlume::url {
namespace {

// A piece with nothing in it is skipped, but "=" is a pair with an empty name and value. Only the
// first "=" splits, so "a=b=c" has the value "b=c". A "+" turns into a space, while "%2B" gives a
// real plus. The byte "%FF" is not UTF-8 and becomes U+FFFD, three bytes long.
TEST(FormUrlencoded, SplitsDecodesAndSkipsEmptyPieces) {
  struct Case {
    std::string_view text;
    std::vector<FormPair> pairs;
  } cases[] = {
      {"", {}},
      {"&", {}},
      {"&&", {}},
      {"a=1", {{"a", "1"}}},
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"a", {{"a", ""}}},
      {"a=", {{"a", ""}}},
      {"=b", {{"", "b"}}},
      {"=", {{"", ""}}},
      {"a=b=c", {{"a", "b=c"}}},
      {"a+b=c+d", {{"a b", "c d"}}},
      {"a%2Bb=%3D", {{"a+b", "="}}},
      {"a=%zz%4", {{"a", "%zz%4"}}},
      {"%C3%A9=%E2%82%AC", {{"\xC3\xA9", "\xE2\x82\xAC"}}},
      {"a=%FF", {{"a", "\xEF\xBF\xBD"}}},
      {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
      {"&purchase=p1&", {{"purchase", "p1"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(form_urlencoded_parse(c.text), c.pairs) << c.text;
}

// As a space is written "+", a real plus has to be escaped as "%2B".
TEST(FormUrlencoded, WritesSpacesAsPlusKeepsLettersDigitsAndStarDashDotUnderscoreAndEscapesTheRest) {
  struct Case {
    std::string text;
    std::string encoded;
  } cases[] = {
      {"", ""},           {"azAZ09*-._", "azAZ09*-._"}, {"a b", "a+b"},
      {"+", "%2B"},       {"a%20b", "a%2520b"},         {"&=?#/%~!'()", "%26%3D%3F%23%2F%25%7E%21%27%28%29"},
      {"\n\t", "%0A%09"}, {"\xC2\xA0", "%C2%A0"},       {"\xF0\x9F\x8E\xAE", "%F0%9F%8E%AE"},
  };
  for (const auto& c : cases) EXPECT_EQ(form_urlencode(c.text), c.encoded) << c.text;
}

// The "=" is written even for an empty value: two empty pairs give "=&=", where a bare "&" would
// parse back to no pairs.
TEST(FormUrlencoded, SerializesPairsThatParseBackToThemselves) {
  struct Case {
    std::vector<FormPair> pairs;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{{"q", "a b"}}, "q=a+b"},
      {{{"a", "1"}, {"b", "x+y=z"}}, "a=1&b=x%2By%3Dz"},
      {{{"", ""}, {"", ""}}, "=&="},
      {{{"\xC3\xA9", "100%"}}, "%C3%A9=100%25"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(form_urlencoded_serialize(c.pairs), c.text);
    EXPECT_EQ(form_urlencoded_parse(c.text), c.pairs) << c.text;
  }
}

}  // namespace
}  // namespace orlume::url
