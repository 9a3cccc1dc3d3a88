/*
 * Turns bytes into percent-escapes and back. The EncodeSet given by the caller decides which bytes
 * are escaped. Decoding comes in two forms that share one escape reader: decode() leaves a
 * malformed escape as it stands, while decode_strict() reports its position. Neither checks that
 * the result is UTF-8.
 */
#include "orlume/core/percent_encoding.hpp"

#include "orlume/core/hex.hpp"

namespace orlume::percent {
namespace {

// The byte of the escape at `at` ("%" and two hex digits), or -1 when there is none.
int escaped_byte(std::string_view text, std::size_t at) {
  if (text[at] != '%' || at + 2 >= text.size()) return -1;
  const int high = hex::digit_value(text[at + 1]);
  const int low = hex::digit_value(text[at + 2]);
  if (high < 0 || low < 0) return -1;
  // "%4a" gives 4 * 16 + 10 = 74, the letter J.
  return high * 16 + low;
}

}  // namespace

void encode_append(std::string& out, char byte, const EncodeSet& set) {
  const auto b = static_cast<unsigned char>(byte);
  if (!set.contains(b)) {
    out += byte;
    return;
  }
  out += '%';
  hex::append(out, b, hex::Letters::upper);
}

void encode_append(std::string& out, std::string_view bytes, const EncodeSet& set) {
  for (char byte : bytes) encode_append(out, byte, set);
}

std::string encode(std::string_view bytes, const EncodeSet& set) {
  std::string out;
  out.reserve(bytes.size());
  encode_append(out, bytes, set);
  return out;
}

std::string decode(std::string_view text) {
  std::string out;
  // Decoding cannot lengthen the text, so this buffer does not grow; decode_form_text relies on
  // that to leave no stray copies.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int byte = escaped_byte(text, i);
    if (byte < 0) {
      out += text[i];
    } else {
      out += static_cast<char>(byte);
      // Skips the two digits; the loop's own step passes the "%".
      i += 2;
    }
  }
  return out;
}

std::string describe(const DecodeError& error) {
  return "malformed percent-escape at byte " + std::to_string(error.offset);
}

Result<std::string, DecodeError> decode_strict(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    const int byte = escaped_byte(text, i);
    // The offset is that of the "%": 2 for "ab%4".
    if (byte < 0) return fail(DecodeError{i});
    out += static_cast<char>(byte);
    i += 2;
  }
  return out;
}

}  // namespace orlume::percent
