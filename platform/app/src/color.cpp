/*
 * Reads a color from JSON, either as a hex string or as an object with four channels. Both forms
 * end in a Color of four bytes, and failures come back as text.
 */
#include "orlume/platform/color.hpp"

#include <array>

#include "orlume/core/hex.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::platform {

namespace {

constexpr std::string_view kLengthText =
    "Invalid hex color length, must be either 3, 6 or 8, for example: #fff, #ffffff, or #ffffffff";

std::string_view trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\r\f\v";
  auto first = text.find_first_not_of(blanks);
  // Blank text becomes an empty view, which the length check in parse_hex_color then refuses.
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

struct ColorObject {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
};

constexpr auto describe(json::tag<ColorObject>) {
  return json::record<ColorObject>("Color", json::strict, json::member("red", &ColorObject::red),
                                   json::member("green", &ColorObject::green),
                                   json::member("blue", &ColorObject::blue),
                                   json::member("alpha", &ColorObject::alpha));
}

}  // namespace

Result<Color, std::string> parse_hex_color(std::string_view text) {
  text = trim(text);
  if (text.starts_with('#')) text.remove_prefix(1);
  const bool short_form = text.size() == 3;
  if (!short_form && text.size() != 6 && text.size() != 8) return fail(std::string(kLengthText));
  // Alpha starts at 255, so the 3 and 6 digit forms, which never write it, come out opaque.
  std::array<int, 4> channels{0, 0, 0, 255};
  const std::size_t width = short_form ? 1 : 2;
  // One round per channel: "1a2b3c" has width 2 and gives 26, 43 and 60 in three rounds, while 8
  // digits take a fourth round for alpha.
  for (std::size_t i = 0; i * width < text.size(); ++i) {
    int value = 0;
    for (std::size_t j = 0; j < width; ++j) {
      int digit = hex::digit_value(text[i * width + j]);
      if (digit < 0) return fail("invalid hex color digit `" + std::string(1, text[i * width + j]) + "`");
      value = value * 16 + digit;
    }
    // Multiplying by 17 repeats the digit: f is 15 and becomes 255, the same as ff; 8 becomes 136,
    // the same as 88.
    channels[i] = short_form ? value * 17 : value;
  }
  return Color{static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
               static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3])};
}

Result<Color, std::string> read_color(const json::Value& value) {
  if (value.kind() == json::Kind::string) return parse_hex_color(value.as_string());
  if (value.kind() == json::Kind::object) {
    auto read = json::read<ColorObject>(value);
    if (!read) return fail(std::move(read.error().text));
    return Color{read->red, read->green, read->blue, read->alpha};
  }
  return fail(std::string("invalid type: expected a hex color string or a color object"));
}

}  // namespace orlume::platform
