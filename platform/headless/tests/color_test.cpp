/*
 * Checks the two ways a colour is read: hex text, with its exact error messages, and a JSON object
 * with four channels.
 */
#include "orlume/platform/color.hpp"

#include <gtest/gtest.h>

#include "orlume/core/json/parse.hpp"

namespace orlume::platform {
namespace {

constexpr const char* kLength =
    "Invalid hex color length, must be either 3, 6 or 8, for example: #fff, #ffffff, or #ffffffff";

// The leading # and surrounding blanks are optional. In the short form f stands for ff, which is
// 255, and a colour without an alpha part gets alpha 255. Four digits are refused.
TEST(Color, ReadsTheHexFormsAndRefusesOtherLengths) {
  struct Case {
    const char* text;
    std::optional<Color> color;
    const char* error;
  } cases[] = {
      {"fff", Color{255, 255, 255, 255}, nullptr},
      {"#fff", Color{255, 255, 255, 255}, nullptr},
      {"  #0a0a0a  ", Color{10, 10, 10, 255}, nullptr},
      {"#11223344", Color{0x11, 0x22, 0x33, 0x44}, nullptr},
      {"#ABCDEF", Color{0xab, 0xcd, 0xef, 255}, nullptr},
      {"#ffff", std::nullopt, kLength},
      {"", std::nullopt, kLength},
      {"#ggg", std::nullopt, "invalid hex color digit `g`"},
  };
  for (const auto& c : cases) {
    auto read = parse_hex_color(c.text);
    // An empty colour in the table marks a case that must fail with the given text.
    if (c.color) {
      ASSERT_TRUE(read.has_value()) << c.text;
      EXPECT_EQ(*read, *c.color) << c.text;
    } else {
      ASSERT_FALSE(read.has_value()) << c.text;
      EXPECT_EQ(read.error(), c.error) << c.text;
    }
  }
}

TEST(Color, ReadsTheObjectFormAndRefusesOtherValues) {
  auto object = json::parse(R"({"red":1,"green":2,"blue":3,"alpha":4})").value();
  EXPECT_EQ(read_color(object).value(), (Color{1, 2, 3, 4}));
  // Missing channels, values that are no object, and 300, which is above a channel's limit of 255,
  // all fail.
  for (const char* text : {R"({"red":1})", "5", "null", R"({"red":300,"green":2,"blue":3,"alpha":4})"}) {
    EXPECT_FALSE(read_color(json::parse(text).value()).has_value()) << text;
  }
}

}  // namespace
}  // namespace orlume::platform
