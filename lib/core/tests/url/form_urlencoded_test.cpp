#include <gtest/gtest.h>

#include <vector>

#include "orlume/core/url.hpp"

namespace orlume::url {
namespace {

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

}  // namespace
}  // namespace orlume::url
