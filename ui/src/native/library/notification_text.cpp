// Notification texts made safe for servers that read markup. The tracker and the page keep the raw
// text; only what is handed to the notification server is changed.

#include <cstdint>

#include "orlume/native/library/integration.hpp"

namespace orlume::native::integration {

namespace {

// The length of the UTF-8 sequence that starts with this byte; 1 for a stray continuation byte.
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

void append_escaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    case '"':
      out += "&quot;";
      return;
    case '\'':
      out += "&apos;";
      return;
    default:
      // Control characters, tabs and line breaks included, would break the notification's layout.
      out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c);
  }
}

}  // namespace

std::string notification_text(std::string_view raw) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < raw.size();) {
    if (characters == kNotificationTextLimit) {
      out += "\u2026";
      break;
    }
    const std::size_t length = std::min(sequence_length(static_cast<unsigned char>(raw[i])), raw.size() - i);
    if (length == 1) {
      append_escaped(out, raw[i]);
    } else {
      out.append(raw.substr(i, length));
    }
    i += length;
    ++characters;
  }
  return out;
}

}  // namespace orlume::native::integration
