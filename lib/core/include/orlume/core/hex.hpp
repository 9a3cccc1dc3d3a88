#pragma once
// Hexadecimal digits: bytes written as two digits each, and digits read back.

#include <string>
#include <string_view>

namespace orlume::hex {

enum class Letters { lower, upper };

// The byte as two digits.
void append(std::string& out, unsigned char byte, Letters letters = Letters::lower);
// Each byte as two digits: "\x01\xAB" -> "01ab".
[[nodiscard]] std::string encode(std::string_view bytes, Letters letters = Letters::lower);

// The value of a digit in either case, -1 for any other character.
[[nodiscard]] int digit_value(char c);
[[nodiscard]] inline bool is_digit(char c) {
  return digit_value(c) >= 0;
}

}  // namespace orlume::hex
