#include "artwork_image.hpp"

#include <cstdint>
#include <string_view>

#include "catalog_store.hpp"
#include "orlume/core/percent_encoding.hpp"

namespace orlume::stand_in::domains {
namespace {

std::string colour(const std::string& path, std::string_view salt) {
  const std::uint64_t hue = stable_number(path + std::string(salt), 360);
  return "hsl(" + std::to_string(hue) + ",55%," + std::to_string(30 + stable_number(path + "l", 30)) + "%)";
}

// Escapes what a data: URL of an image may not hold as it is, so it needs no base64.
constexpr percent::EncodeSet IMAGE_URL_SET = percent::EncodeSet::all_but_alphanumerics_and("-_.~=:/(),");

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
  return "data:image/svg+xml," + percent::encode(svg, IMAGE_URL_SET);
}

}  // namespace orlume::stand_in::domains
