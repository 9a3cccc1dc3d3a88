// Long opaque runs (keys, ids, encoded blobs) are replaced unless they look like a digest that is
// safe and useful to keep: lowercase hex of a hash length, or after a key that names a digest or an id.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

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

// The run of token characters around `at` (a token character): [begin, end).
std::pair<std::size_t, std::size_t> run_around(std::string_view text, std::size_t at) {
  std::size_t begin = at;
  while (begin > 0 && is_token_char(text[begin - 1])) --begin;
  std::size_t end = at + 1;
  while (end < text.size() && is_token_char(text[end])) ++end;
  return {begin, end};
}

// The key that governs the run beginning at `begin`: the run before it when a ":" or "=" stands
// between the two, otherwise none (a key governs only the first run after it).
std::string_view key_before(std::string_view text, std::size_t begin) {
  bool separated = false;
  std::size_t at = begin;
  while (at > 0 && !is_token_char(text[at - 1])) {
    --at;
    separated = separated || text[at] == ':' || text[at] == '=';
  }
  if (!separated || at == 0) return {};
  const auto [key_begin, key_end] = run_around(text, at - 1);
  return text.substr(key_begin, key_end - key_begin);
}

// Calls `judge(begin, end)` for each run of at least kLongRun token characters, in order. A long run
// covers every kLongRun-th byte it passes over, so only those bytes are looked at, and the run
// around one of them only when it is a token character: most lines are passed in a few steps.
template <typename Judge>
void for_each_long_run(std::string_view text, Judge judge) {
  // Invariant: no long run not yet judged begins before probe - (kLongRun - 1).
  std::size_t probe = kLongRun - 1;
  while (probe < text.size()) {
    if (!is_token_char(text[probe])) {
      probe += kLongRun;
      continue;
    }
    const auto [begin, end] = run_around(text, probe);
    if (end - begin >= kLongRun) judge(begin, end);
    // The next long run can only begin after the character that ended this run.
    probe = end + kLongRun;
  }
}

}  // namespace

std::string redact_long_tokens(std::string line) {
  const std::string_view text = line;
  std::string out;
  std::size_t copied = 0;  // text before this is in `out` already
  for_each_long_run(text, [&](std::size_t begin, std::size_t end) {
    if (keeps(text.substr(begin, end - begin), key_before(text, begin))) return;
    out.append(text.substr(copied, begin - copied)).append("<redacted>");
    copied = end;
  });
  if (copied == 0) return line;
  out.append(text.substr(copied));
  return out;
}

}  // namespace orlume::diagnostics
