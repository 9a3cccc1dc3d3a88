#include <algorithm>
#include <cstdint>

#include "orlume/native/social/observe_social.hpp"

namespace orlume::native::integration {

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::string_view escaped(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&apos;";
    default:
      return {};
  }
}

}  // namespace

std::string notification_text(std::string_view text) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = std::min(sequence_length(lead), text.size() - at);
    const std::string_view character = text.substr(at, length);
    at += length;
    // The server reads markup in the text; control characters (C0, DEL, C1) have no place in it.
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
    if ((length == 1 && (lead < 0x20 || lead == 0x7F)) || c1) continue;
    if (characters == kNotificationTextLimit) {
      out += "…";
      break;
    }
    ++characters;
    const std::string_view entity = length == 1 ? escaped(character.front()) : std::string_view{};
    out += entity.empty() ? character : entity;
  }
  return out;
}

}  // namespace orlume::native::integration
