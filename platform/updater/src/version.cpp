/*
 * Parses, prints and orders semantic versions. Version::parse cuts build metadata and the
 * pre-release off the text before reading the three core numbers, and keeps numeric pre-release
 * identifiers as numbers so that they sort by value. precedence ignores build metadata and is what
 * the updater uses to decide what is newer; compare starts from it and breaks ties by build
 * metadata.
 */
#include "orlume/platform/updater/version.hpp"

#include <algorithm>
#include <charconv>
#include <ranges>
#include <tuple>
#include <utility>

namespace orlume::platform::updater {

namespace {

bool is_identifier_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}
bool all_digits(std::string_view text) {
  // all_of is true for an empty range, so emptiness is tested separately.
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A numeric part: digits only, no leading zero, fits 64 bits.
std::optional<std::uint64_t> number(std::string_view text) {
  // "0" passes while "01" does not.
  if (!all_digits(text) || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value past 64 bits, such as 18446744073709551616, is refused instead of wrapping round.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (auto part : std::views::split(text, separator)) parts.emplace_back(part.begin(), part.end());
  return parts;
}

std::optional<std::vector<Version::Identifier>> read_pre_release(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<Version::Identifier> identifiers;
  for (auto part : split(text, '.')) {
    if (part.empty() || !std::ranges::all_of(part, is_identifier_char)) return std::nullopt;
    // An identifier of digits alone must be a valid number, so "rc.01" fails the whole version,
    // while "rc.01a" is kept as text.
    if (all_digits(part)) {
      auto value = number(part);
      if (!value) return std::nullopt;
      identifiers.emplace_back(*value);
    } else {
      identifiers.emplace_back(std::string(part));
    }
  }
  return identifiers;
}

// Unlike in a pre-release, digits with leading zeros are accepted here, because the identifiers
// are stored as text.
std::optional<std::vector<std::string>> read_build(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<std::string> identifiers;
  for (auto part : split(text, '.')) {
    if (part.empty() || !std::ranges::all_of(part, is_identifier_char)) return std::nullopt;
    identifiers.emplace_back(part);
  }
  return identifiers;
}

std::weak_ordering compare_identifiers(const Version::Identifier& a, const Version::Identifier& b) {
  if (a.index() != b.index()) return a.index() <=> b.index();  // numeric (0) before text (1)
  if (a.index() == 0) return std::get<0>(a) <=> std::get<0>(b);
  return std::get<1>(a).compare(std::get<1>(b)) <=> 0;
}

Version::Identifier build_identifier(const std::string& text) {
  // "7" compares as a number. "007" is refused by number() and therefore compares as text.
  if (auto value = number(text)) return *value;
  return text;
}

}  // namespace

std::optional<Version> Version::parse(std::string_view text) {
  Version version;
  // Build metadata goes first because it may itself contain a dash: in "1.0.0+a-b" the dash is not
  // the start of a pre-release.
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    auto parts = read_build(text.substr(plus + 1));
    if (!parts) return std::nullopt;
    version.build = std::move(*parts);
    text = text.substr(0, plus);
  }
  // Cut at the first dash; later ones belong to the identifiers, so "1.0.0-a-b" has the single
  // identifier "a-b".
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    auto parts = read_pre_release(text.substr(dash + 1));
    if (!parts) return std::nullopt;
    version.pre_release = std::move(*parts);
    text = text.substr(0, dash);
  }
  auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  auto major = number(core[0]);
  auto minor = number(core[1]);
  auto patch = number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

std::string Version::text() const {
  std::string out = std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
  char separator = '-';
  for (const auto& identifier : pre_release) {
    // The exchange yields the opening sign once and a dot from then on: rc and 1 become "-rc.1".
    // With no identifiers, no sign is written.
    out += std::exchange(separator, '.');
    out += identifier.index() == 0 ? std::to_string(std::get<0>(identifier)) : std::get<1>(identifier);
  }
  separator = '+';
  for (const auto& identifier : build) {
    out += std::exchange(separator, '.');
    out += identifier;
  }
  return out;
}

std::weak_ordering precedence(const Version& a, const Version& b) {
  if (auto order = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch); order != 0) {
    return order;
  }
  if (a.pre_release.empty() || b.pre_release.empty()) {
    // No pre-release ranks higher: for 1.0.0 against 1.0.0-rc.1 this compares true with false,
    // which is greater. Two plain releases are equal.
    return a.pre_release.empty() <=> b.pre_release.empty();
  }
  auto order =
      std::lexicographical_compare_three_way(a.pre_release.begin(), a.pre_release.end(),
                                             b.pre_release.begin(), b.pre_release.end(), compare_identifiers);
  return order;
}

// A stricter order than precedence: 1.0.0+2 comes before 1.0.0+10, which precedence calls equal.
std::strong_ordering compare(const Version& a, const Version& b) {
  if (auto order = precedence(a, b); order != 0)
    return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
  auto order = std::lexicographical_compare_three_way(
      a.build.begin(), a.build.end(), b.build.begin(), b.build.end(),
      [](const std::string& x, const std::string& y) {
        return compare_identifiers(build_identifier(x), build_identifier(y));
      });
  if (order != 0) return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
  // Equal identifiers by value ("01" and "1" in build metadata) still differ as text.
  auto text_order = a.text().compare(b.text()) <=> 0;
  return text_order;
}

}  // namespace orlume::platform::updater
