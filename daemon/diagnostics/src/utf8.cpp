/*
 * Copies text into a log line while making control characters and broken UTF-8 visible. Runs of
 * printable ASCII are appended in one piece, and the loop stops only at a byte that needs a
 * decision.
 */
#include "utf8.hpp"

#include <fmt/format.h>

namespace orlume::diagnostics {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";

bool is_plain_ascii(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F;
}

}  // namespace

void append_escaped(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t plain = at;
    while (plain < text.size() && is_plain_ascii(static_cast<unsigned char>(text[plain]))) ++plain;
    out.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) break;
    auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      switch (c) {
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          fmt::format_to(std::back_inserter(out), "\\x{:02x}", c);
      }
      ++at;
      continue;
    }
    std::size_t length = utf8_sequence_length(text, at);
    out += length == 0 ? kReplacement : text.substr(at, length);
    // An ill-formed byte is skipped alone, so reading resumes at the very next one and two bad
    // bytes give two replacements.
    at += length == 0 ? 1 : length;
  }
}

}  // namespace orlume::diagnostics
