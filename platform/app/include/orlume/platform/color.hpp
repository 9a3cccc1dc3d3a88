#pragma once
// Window colours as pages send them: "#rgb", "#rrggbb", "#rrggbbaa" (the "#" and surrounding blanks
// optional) or {"red","green","blue","alpha"}.

#include <cstdint>
#include <string>
#include <string_view>

#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"

namespace orlume::platform {

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
  bool operator==(const Color&) const = default;
};

[[nodiscard]] Result<Color, std::string> parse_hex_color(std::string_view text);
[[nodiscard]] Result<Color, std::string> read_color(const json::Value& value);

}  // namespace orlume::platform
