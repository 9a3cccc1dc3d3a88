/*
 * Parses the three leading numbers of a version text, ignoring any pre-release or build suffix.
 */
#include "orlume/analytics/version.hpp"

#include <array>
#include <charconv>

namespace orlume::analytics::newer {

namespace {

std::optional<std::uint64_t> number(std::string_view piece) {
  if (piece.empty()) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // Rejects values beyond 64 bits and trailing characters, as in "3x".
  if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Parts> parts(std::string_view version) {
  // "1.4.0-beta.2" is cut to "1.4.0"; without a suffix the whole text stays.
  version = version.substr(0, version.find_first_of("-+"));
  std::array<std::uint64_t, 3> numbers{};
  for (auto& slot : numbers) {
    const auto dot = version.find('.');
    auto read = number(version.substr(0, dot));
    if (!read) return std::nullopt;
    slot = *read;
    version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
    // Running out of dots before the third number fails, so "1.2" gives no result.
    if (dot == std::string_view::npos && &slot != &numbers.back()) return std::nullopt;
  }
  return Parts{numbers[0], numbers[1], numbers[2]};
}

}  // namespace orlume::analytics::newer
