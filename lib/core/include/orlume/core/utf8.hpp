#pragma once
// UTF-8 checks shared by every writer that must not pass invalid text on.

#include <cstddef>
#include <string>
#include <string_view>

namespace orlume {

// The length of the valid UTF-8 sequence that starts at `at` (1 for ASCII), or 0 when the bytes
// there are no valid sequence: a stray continuation byte, an overlong form, a surrogate, a code
// point above U+10FFFF or a sequence cut short by the end of the text.
[[nodiscard]] std::size_t utf8_sequence_length(std::string_view text, std::size_t at);

[[nodiscard]] bool is_valid_utf8(std::string_view text);

// The text with every byte that starts no valid sequence replaced by U+FFFD.
[[nodiscard]] std::string lossy_utf8(std::string_view text);

}  // namespace orlume
