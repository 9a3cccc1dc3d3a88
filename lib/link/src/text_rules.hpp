#pragma once
// What a deep link's path may hold where it names something.

#include <string_view>

namespace orlume::link::detail {

// 1 to 128 bytes of ASCII letters, digits, "-", ".", "_" or "~", not made of dots alone
// (so "." and ".." never name anything).
[[nodiscard]] bool is_identifier_segment(std::string_view text);

// 3 to 24 bytes: a lower-case ASCII letter, then lower-case letters, digits or "_".
[[nodiscard]] bool is_handle(std::string_view text);

}  // namespace orlume::link::detail
