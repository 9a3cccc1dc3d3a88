// Long opaque runs (keys, ids, encoded blobs) are replaced unless they look like a digest that is
// safe and useful to keep: lowercase hex of a hash length, or after a key that names a digest or an id.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "orlume/diagnostics/redact.hpp"

namespace orlume::diagnostics {
namespace {

constexpr std::size_t kLongRun = 32;
constexpr std::array<std::string_view, 8> kDigestKeySuffixes{"build",  "digest", "hash",       "sha1",
                                                             "sha256", "sha512", "request_id", "trace_id"};

constexpr std::array<bool, 256> kTokenChars = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '-' || c == '/' || c == '_';
  }
  return table;
}();

bool is_token_char(char c) {
  return kTokenChars[static_cast<unsigned char>(c)];
}

bool is_lower_hex(std::string_view run) {
  return std::ranges::all_of(run, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the key, read in ASCII lower case, ends with a suffix naming a digest or an id.
bool names_digest(std::string_view key) {
  return std::ranges::any_of(kDigestKeySuffixes, [key](std::string_view suffix) {
    if (key.size() < suffix.size()) return false;
    return std::ranges::equal(key.substr(key.size() - suffix.size()), suffix,
                              [](char a, char b) { return ascii_lower(a) == b; });
  });
}

bool keeps(std::string_view run, std::string_view key) {
  if (run.size() < kLongRun) return true;
  if (!is_lower_hex(run)) return false;
  return run.size() == 40 || run.size() == 64 || run.size() == 128 || names_digest(key);
}

// A long run covers every kLongRun-th byte it passes over, so only those bytes are looked at, and
// the run around one of them only when it is a token character. Most lines are passed over in a
// few steps.
bool has_long_run(std::string_view text) {
  std::size_t probe = kLongRun - 1;
  // Invariant: no long run begins before probe - (kLongRun - 1).
  while (probe < text.size()) {
    if (!is_token_char(text[probe])) {
      probe += kLongRun;
      continue;
    }
    std::size_t begin = probe;
    while (begin > 0 && is_token_char(text[begin - 1])) --begin;
    std::size_t end = probe + 1;
    while (end < text.size() && is_token_char(text[end])) ++end;
    if (end - begin >= kLongRun) return true;
    // The next long run can only begin after the character that ended this run.
    probe = end + kLongRun;
  }
  return false;
}

}  // namespace

std::string redact_long_tokens(std::string line) {
  if (!has_long_run(line)) return line;
  const std::string_view text = line;
  std::string out;
  bool replaced = false;
  std::size_t copied = 0;  // text before this is in `out` already
  std::string_view key;
  std::string_view last_run;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!is_token_char(text[at])) {
      if (text[at] == ':' || text[at] == '=') key = last_run;
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && is_token_char(text[end])) ++end;
    std::string_view run = text.substr(at, end - at);
    if (!keeps(run, key)) {
      out.append(text.substr(copied, at - copied)).append("<redacted>");
      copied = end;
      replaced = true;
    }
    key = {};
    last_run = run;
    at = end;
  }
  if (!replaced) return line;
  out.append(text.substr(copied));
  return out;
}

}  // namespace orlume::diagnostics
