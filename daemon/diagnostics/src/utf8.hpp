#pragma once
// Text from outside (messages, field values, file contents) made safe for a one-line log record.

#include <string>
#include <string_view>

namespace orlume::diagnostics {

// The length of the well-formed UTF-8 character at text[at], or 0 when the bytes there are not one.
std::size_t utf8_char_length(std::string_view text, std::size_t at);
bool is_valid_utf8(std::string_view text);
// text with each ill-formed sequence replaced by U+FFFD.
std::string valid_utf8(std::string_view text);
// Appends text so that it cannot start a new line or hide text: line breaks, tabs and other control
// characters become escapes ("\n", "\r", "\t", "\x1b"); ill-formed UTF-8 becomes U+FFFD.
void append_escaped(std::string& out, std::string_view text);

}  // namespace orlume::diagnostics
