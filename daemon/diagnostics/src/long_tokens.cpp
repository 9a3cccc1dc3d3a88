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

bool is_token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '/' || c == '_';
}

bool is_lower_hex(std::string_view run) {
  return std::ranges::all_of(run, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool names_digest(std::string_view key) {
  return std::ranges::any_of(kDigestKeySuffixes,
                             [key](std::string_view suffix) { return key.ends_with(suffix); });
}

bool keeps(std::string_view run, std::string_view key) {
  if (run.size() < kLongRun) return true;
  if (!is_lower_hex(run)) return false;
  return run.size() == 40 || run.size() == 64 || run.size() == 128 || names_digest(key);
}

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::string redact_long_tokens(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::string key;
  std::string_view last_run;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!is_token_char(text[at])) {
      if (text[at] == ':' || text[at] == '=') key = ascii_lower(last_run);
      out += text[at++];
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && is_token_char(text[end])) ++end;
    std::string_view run = text.substr(at, end - at);
    out += keeps(run, key) ? run : std::string_view("<redacted>");
    key.clear();
    last_run = run;
    at = end;
  }
  return out;
}

}  // namespace orlume::diagnostics
