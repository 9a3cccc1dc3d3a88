#pragma once
// Semantic versions (semver.org 2.0.0): parsing and precedence. Build metadata does not take part in
// precedence; `compare` still orders it last, so that two different texts never compare equal.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orlume::platform::updater {

struct Version {
  // A pre-release identifier: numeric ones rank below alphanumeric ones.
  using Identifier = std::variant<std::uint64_t, std::string>;

  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<Identifier> pre_release;
  std::vector<std::string> build;

  // None for anything that is not a complete semantic version (no leading "v", no spaces).
  static std::optional<Version> parse(std::string_view text);

  // Whether major, minor and patch are all 0 (pre-release and build do not count).
  [[nodiscard]] bool is_zero() const { return major == 0 && minor == 0 && patch == 0; }
  [[nodiscard]] std::string text() const;

  bool operator==(const Version&) const = default;
};

// Semantic-version precedence: major, minor, patch, then pre-release (a version without one ranks
// higher). Equal precedence is equivalent.
std::weak_ordering precedence(const Version& a, const Version& b);
// Precedence, then build metadata (identifier by identifier, numeric before text) as the last
// tie-break.
std::strong_ordering compare(const Version& a, const Version& b);

}  // namespace orlume::platform::updater
