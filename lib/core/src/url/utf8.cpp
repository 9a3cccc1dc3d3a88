#include "utf8.hpp"

namespace orlume::url::detail {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

struct Sequence {
  std::size_t length;  // bytes taken
  bool valid;
};

// The sequence at the start of bytes. An invalid one takes its lead byte and the continuation bytes
// that fitted so far (one U+FFFD for them); the byte that broke it is read again. The bounds on the
// second byte rule out overlong forms, surrogates and code points above U+10FFFF.
Sequence next_sequence(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {1, true};
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {i, false};
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return {i, false};
  }
  return {length, true};
}

}  // namespace

std::string replace_invalid_utf8(std::string_view bytes) {
  // Measured first, so the text is written once into a buffer that never grows.
  std::size_t size = 0;
  for (std::string_view rest = bytes; !rest.empty();) {
    const auto sequence = next_sequence(rest);
    size += sequence.valid ? sequence.length : replacement.size();
    rest.remove_prefix(sequence.length);
  }
  std::string out;
  out.reserve(size);
  while (!bytes.empty()) {
    const auto sequence = next_sequence(bytes);
    out.append(sequence.valid ? bytes.substr(0, sequence.length) : replacement);
    bytes.remove_prefix(sequence.length);
  }
  return out;
}

}  // namespace orlume::url::detail
