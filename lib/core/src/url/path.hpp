#pragma once
// Path segment rules: dot segments in their percent-encoded spellings and Windows drive letters.

#include <string_view>

#include "orlume/core/url/record.hpp"

namespace orlume::url::detail {

bool is_single_dot_segment(std::string_view segment);  // "." or "%2e"
bool is_double_dot_segment(std::string_view segment);  // "..", ".%2e", "%2E%2e", ...

bool is_windows_drive_letter(std::string_view text);             // "c:" or "c|"
bool is_normalized_windows_drive_letter(std::string_view text);  // "c:"
// "c:" or "c|" alone or followed by "/", "\", "?" or "#".
bool starts_with_windows_drive_letter(std::string_view text);

// Drops the last segment, except a file URL's lone drive letter.
void shorten_path(Record& url);

// The path as the URL writes it: the opaque text, or "/" before each segment.
std::string serialize_path(const Record& url);

}  // namespace orlume::url::detail
