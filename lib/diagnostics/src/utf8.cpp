#include "utf8.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>

namespace orlume::diagnostics {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";

bool is_plain_ascii(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F;
}

// Whether all eight bytes of the word are plain: none below 0x20, none at or above 0x7F.
bool all_plain(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const std::uint64_t below_space = (word - kOnes * 0x20) & ~word;
  const std::uint64_t from_delete = (word + kOnes * (0x80 - 0x7F)) | word;
  return ((below_space | from_delete) & kHighs) == 0;
}

// Where the run of plain characters that starts at `at` ends; eight at a time while it lasts.
std::size_t plain_run_end(std::string_view text, std::size_t at) {
  std::uint64_t word;
  while (text.size() - at >= sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (!all_plain(word)) break;
    at += sizeof word;
  }
  while (at < text.size() && is_plain_ascii(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

}  // namespace

void append_escaped(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t plain = plain_run_end(text, at);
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
    at += length == 0 ? 1 : length;
  }
}

}  // namespace orlume::diagnostics
