#pragma once
// Text from outside (messages, field values, file contents) made safe for a one-line log record.

#include <string>
#include <string_view>

#include "orlume/core/utf8.hpp"

namespace orlume::diagnostics {

using orlume::is_valid_utf8;
// text with each ill-formed sequence replaced by U+FFFD.
inline std::string valid_utf8(std::string_view text) {
  return lossy_utf8(text);
}
// Appends text so that it cannot start a new line or hide text: line breaks, tabs and other control
// characters become escapes ("\n", "\r", "\t", "\x1b"); ill-formed UTF-8 becomes U+FFFD.
void append_escaped(std::string& out, std::string_view text);

}  // namespace orlume::diagnostics
