/*
 * Settles what a path segment means and how a path changes: the tests recognise dot segments and
 * drive letters from text alone, shorten_path() removes a segment from the Record it is given, and
 * serialize_path() writes the result out.
 */
#include "path.hpp"

#include "orlume/core/url/record.hpp"

namespace orlume::url::detail {
namespace {

bool is_ascii_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// lower must already be in lower case, since only text is folded.
bool equals_ignoring_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

bool is_single_dot_segment(std::string_view segment) {
  return segment == "." || equals_ignoring_case(segment, "%2e");
}

bool is_double_dot_segment(std::string_view segment) {
  return segment == ".." || equals_ignoring_case(segment, ".%2e") || equals_ignoring_case(segment, "%2e.") ||
         equals_ignoring_case(segment, "%2e%2e");
}

bool is_windows_drive_letter(std::string_view text) {
  return text.size() == 2 && is_ascii_alpha(text[0]) && (text[1] == ':' || text[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view text) {
  return is_windows_drive_letter(text) && text[1] == ':';
}

// "c:" and "c:/x" qualify but "c:x" does not, because the drive has to be a whole segment.
bool starts_with_windows_drive_letter(std::string_view text) {
  if (text.size() < 2 || !is_windows_drive_letter(text.substr(0, 2))) return false;
  return text.size() == 2 || std::string_view("/\\?#").find(text[2]) != std::string_view::npos;
}

void shorten_path(Record& url) {
  auto& segments = url.segments;
  // Keeps ".." from climbing above the drive: /C:/.. still has C: as its first segment.
  if (url.scheme == "file" && segments.size() == 1 && is_normalized_windows_drive_letter(segments[0])) return;
  if (!segments.empty()) segments.pop_back();
}

std::string serialize_path(const Record& url) {
  // An opaque path is returned without a "/" in front; an empty list of segments gives an empty
  // string.
  if (url.opaque_path) return *url.opaque_path;
  std::string out;
  for (const auto& segment : url.segments) {
    out += '/';
    out += segment;
  }
  return out;
}

}  // namespace orlume::url::detail
