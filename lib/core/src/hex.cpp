/*
 * Converts bytes to hex text, and single hex digits back to numbers.
 */
#include "orlume/core/hex.hpp"

namespace orlume::hex {

void append(std::string& out, unsigned char byte, Letters letters) {
  const char* digits = letters == Letters::upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // High half first: 0xAF gives "af". The unsigned type keeps the shift, and so the index, within
  // 0 to 15.
  out += digits[byte >> 4];
  out += digits[byte & 0xF];
}

std::string encode(std::string_view bytes, Letters letters) {
  std::string out;
  out.reserve(2 * bytes.size());
  for (char byte : bytes) append(out, static_cast<unsigned char>(byte), letters);
  return out;
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace orlume::hex
