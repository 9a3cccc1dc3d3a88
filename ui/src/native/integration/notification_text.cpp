/*
 * Walks UTF-8 text one character at a time, turning control characters into spaces and ending with
 * an ellipsis once the limit is passed.
 */
#include "orlume/native/integration/notification_text.hpp"

#include <algorithm>

namespace orlume::native::integration {

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool is_control(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character.front());
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  // C2 80 to C2 9F encode the controls U+0080 to U+009F; C2 A0, the no-break space, is kept.
  return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string notification_text(std::string_view raw) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < raw.size();) {
    // Checked only while input remains, so text of exactly the limit gets no ellipsis.
    if (characters == kNotificationTextLimit) {
      out += "\u2026";
      break;
    }
    const std::size_t length =
        std::min(sequence_length(static_cast<unsigned char>(raw[at])), raw.size() - at);
    const std::string_view character = raw.substr(at, length);
    at += length;
    ++characters;
    if (is_control(character)) {
      out += ' ';
      continue;
    }
    out += character;
  }
  return out;
}

}  // namespace orlume::native::integration
