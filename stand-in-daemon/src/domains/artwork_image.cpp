#include "artwork_image.hpp"

#include <cctype>
#include <cstdint>
#include <string_view>

#include "catalog_store.hpp"

namespace orlume::stand_in::domains {
namespace {

std::string colour(const std::string& path, std::string_view salt) {
  const std::uint64_t hue = stable_number(path + std::string(salt), 360);
  return "hsl(" + std::to_string(hue) + ",55%," + std::to_string(30 + stable_number(path + "l", 30)) + "%)";
}

// Letters, digits and a few marks stay; every other byte is escaped, so the URL needs no base64.
std::string percent_encoded(std::string_view text) {
  static constexpr std::string_view SAFE = "-_.~ =:/(),%";
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || SAFE.find(c) != std::string_view::npos) {
      out += c == ' ' ? std::string("%20") : c == '%' ? std::string("%25") : std::string(1, c);
    } else {
      out += '%';
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
    }
  }
  return out;
}

}  // namespace

std::string artwork_image(const std::string& path) {
  const bool tall = path.ends_with("capsule-tall");
  const bool square = path.ends_with("icon");
  const int width = square ? 64 : tall ? 120 : 320;
  const int height = square ? 64 : tall ? 180 : 180;
  const std::string cx = std::to_string(stable_number(path + "x", width));
  const std::string cy = std::to_string(stable_number(path + "y", height));
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) +
                          "' height='" + std::to_string(height) +
                          "'><rect width='100%' height='100%' fill='" + colour(path, "a") +
                          "'/><circle cx='" + cx + "' cy='" + cy + "' r='" + std::to_string(height / 3) +
                          "' fill='" + colour(path, "b") + "'/></svg>";
  return "data:image/svg+xml," + percent_encoded(svg);
}

}  // namespace orlume::stand_in::domains
