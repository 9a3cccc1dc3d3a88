#include "orlume/core/utf8.hpp"

#include <gtest/gtest.h>

namespace orlume {
namespace {

TEST(Utf8, MeasuresEachValidSequenceAndRefusesTheRest) {
  struct Case {
    std::string_view text;
    std::size_t length;
    const char* why;
  } cases[] = {
      {"a", 1, "ASCII"},
      {"\xc3\xa9", 2, "two bytes"},
      {"\xe2\x82\xac", 3, "three bytes"},
      {"\xf0\x9f\x98\x80", 4, "four bytes"},
      {"\x80", 0, "a stray continuation byte"},
      {"\xc0\xaf", 0, "an overlong form"},
      {"\xe0\x80\xaf", 0, "an overlong three-byte form"},
      {"\xed\xa0\x80", 0, "a surrogate"},
      {"\xf4\x90\x80\x80", 0, "above U+10FFFF"},
      {"\xe2\x82", 0, "cut short by the end"},
      {"\xe2\x28\xa1", 0, "a broken continuation"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_sequence_length(c.text, 0), c.length) << c.why;
}

TEST(Utf8, LossyFormReplacesEachBadByteAndKeepsTheRest) {
  EXPECT_TRUE(is_valid_utf8("caf\xc3\xa9"));
  EXPECT_FALSE(is_valid_utf8("caf\xc3"));
  EXPECT_EQ(lossy_utf8("a\xffz"), "a\xef\xbf\xbdz");
  EXPECT_EQ(lossy_utf8("\xe2\x82"), "\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_EQ(lossy_utf8("ok \xe2\x82\xac"), "ok \xe2\x82\xac");
}

}  // namespace
}  // namespace orlume
