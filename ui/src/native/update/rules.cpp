/*
 * Reads an update manifest for the rest of the update code: which highlight texts to keep, whether
 * the update is required, and whether the running version updates itself. Members that are absent
 * or of the wrong JSON type count as not given, so an odd manifest yields fewer highlights or no
 * requirement, not an error. No state is kept, so the functions can be called in any order.
 */
#include "orlume/native/update/rules.hpp"

#include <optional>

#include "orlume/platform/updater/version.hpp"

namespace orlume::native::update {

namespace {

using platform::updater::Version;

constexpr std::size_t kMostHighlights = 3;
constexpr std::size_t kLongestHighlight = 80;

// One UTF-8 sequence at `at`: its code point and length (a malformed byte counts as itself).
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
  auto byte = static_cast<unsigned char>(text[at]);
  // The lead byte alone gives the length; a sequence cut off by the end of the text, or a stray
  // continuation byte, is returned as one byte, so callers always move forward.
  std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  if (at + length > text.size() || (byte >= 0x80 && byte < 0xC0)) return {byte, 1};
  // The mask drops the length bits: lead 0xC2 keeps 0x02, and a following 0xA0 makes (0x02 << 6) |
  // 0x20 = 0xA0, a no-break space.
  char32_t point = length == 1 ? byte : byte & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i)
    point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return {point, length};
}

// Unicode White_Space.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The text without leading and trailing white space, and its length in scalar values.
std::pair<std::string_view, std::size_t> trimmed(std::string_view text) {
  // The text's size stands for "no visible character yet", since no character can start there.
  std::size_t begin = text.size();
  std::size_t end = 0;
  std::size_t count = 0;
  std::size_t count_at_end = 0;
  for (std::size_t at = 0; at < text.size();) {
    auto [point, length] = decode(text, at);
    if (!is_white_space(point)) {
      if (begin == text.size()) begin = at;
      end = at + length;
      // Inner spaces raise only the running count, so trailing ones never reach the result: " a b
      // " gives "a b" and 3.
      count_at_end = ++count;
    } else if (begin != text.size()) {
      ++count;
    }
    at += length;
  }
  if (begin == text.size()) return {{}, 0};
  return {text.substr(begin, end - begin), count_at_end};
}

std::optional<Version> version_member(const json::Value& manifest, std::string_view key) {
  const json::Value* member = manifest.is_object() ? manifest.find(key) : nullptr;
  if (member == nullptr || !member->is_string()) return std::nullopt;
  return Version::parse(member->as_string());
}

}  // namespace

std::vector<std::string> highlights(const json::Value& manifest) {
  std::vector<std::string> kept;
  const json::Value* list = manifest.is_object() ? manifest.find("highlights") : nullptr;
  if (list == nullptr || !list->is_array()) return kept;
  for (const auto& item : list->as_array()) {
    // Tested before the item is looked at, so skipped items do not use up a place.
    if (kept.size() == kMostHighlights) break;
    if (!item.is_string()) continue;
    auto [text, length] = trimmed(item.as_string());
    // The limit is in scalar values after trimming, not bytes; a longer text is dropped, not
    // shortened.
    if (length == 0 || length > kLongestHighlight) continue;
    kept.emplace_back(text);
  }
  return kept;
}

// A true flag decides alone; otherwise the running version must be below a readable minimum, and
// an equal one is not forced. With a readable minimum, a running version that cannot be parsed
// counts as too old.
bool required(const json::Value& manifest, std::string_view running_version) {
  const json::Value* flag = manifest.is_object() ? manifest.find("required") : nullptr;
  if (flag != nullptr && flag->is_bool() && flag->as_bool()) return true;
  auto minimum = version_member(manifest, "minimumRequiredVersion");
  if (!minimum) return false;
  auto running = Version::parse(running_version);
  if (!running) return true;
  return platform::updater::compare(*running, *minimum) < 0;
}

// An all-zero version, or one that does not parse, takes no updates.
bool self_updating(std::string_view running_version) {
  auto version = Version::parse(running_version);
  return version && !version->is_zero();
}

}  // namespace orlume::native::update
