/*
 * Checks hex encoding and the reading of single hex digits against small tables of inputs and
 * expected results.
 */
#include "orlume/core/hex.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orlume::hex {
namespace {

TEST(Hex, WritesEachByteAsTwoDigitsInTheChosenCase) {
  // The explicit length 6 keeps the leading zero byte; built from the bare literal, the string
  // would stop at that zero and be empty.
  struct Case {
    std::string bytes;
    Letters letters;
    std::string text;
  } cases[] = {
      {"", Letters::lower, ""},
      {std::string("\x00\x01\x7F\x80\xAB\xFF", 6), Letters::lower, "00017f80abff"},
      {std::string("\x00\x01\x7F\x80\xAB\xFF", 6), Letters::upper, "00017F80ABFF"},
      {"az", Letters::lower, "617a"},
  };
  for (const auto& c : cases) EXPECT_EQ(encode(c.bytes, c.letters), c.text) << c.text;
}

TEST(Hex, ReadsDigitsInEitherCaseAndNothingElse) {
  std::string digits;
  // Goes over all 256 byte values, so bytes above 127, negative where char is signed, must be
  // refused too. The accepted digits collect in byte order, which puts upper case before lower.
  for (int c = 0; c < 256; ++c) {
    if (is_digit(static_cast<char>(c))) digits += static_cast<char>(c);
  }
  EXPECT_EQ(digits, "0123456789ABCDEFabcdef");
  struct Case {
    char digit;
    int value;
  } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'A', 10}, {'f', 15},
               {'F', 15}, {'g', -1}, {'/', -1}, {':', -1}};
  for (const auto& c : cases) EXPECT_EQ(digit_value(c.digit), c.value) << c.digit;
}

}  // namespace
}  // namespace orlume::hex
