/*
 * Turns the program's arguments into a folder and a positive process id, or into nothing when
 * either is malformed, so the caller can refuse before doing other work.
 */
#include "orlume/checkout_presenter/command_line.hpp"

#include <charconv>
#include <cstdint>

namespace orlume::checkout_presenter {
namespace {

// An optional single sign, then one or more ASCII digits and nothing else, within 32 bits.
std::optional<std::int32_t> read_int32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    // With the first sign gone, the digit check below rejects a second one, as in "+-5", which
    // from_chars alone would read as -5.
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // The 64-bit magnitude can hold 2147483648, so "-2147483648" passes while the same digits
  // without the sign fail the range check.
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<LaunchArguments> read_command_line(std::span<const std::string_view> arguments) {
  if (arguments.size() != 3) return std::nullopt;
  std::string_view assets = arguments[1];
  if (!assets.starts_with('/')) return std::nullopt;
  auto pid = read_int32(arguments[2]);
  if (!pid || *pid <= 0) return std::nullopt;
  return LaunchArguments{std::filesystem::path(assets), static_cast<pid_t>(*pid)};
}

}  // namespace orlume::checkout_presenter
