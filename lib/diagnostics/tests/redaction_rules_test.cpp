// The shortcuts of the redaction only skip work. On any line the rules must give exactly what the
// eight plain expressions give when each replaces every match in turn, and the long-token step what
// a character-by-character reading gives.

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/diagnostics/redact.hpp"

namespace orlume::diagnostics {
namespace {

struct PlainRule {
  const char* pattern;
  const char* rewrite;
};

// The rules as the plain expressions they are, without any of the shortcuts.
const std::array<PlainRule, 8> kPlainRules{{
    {R"re(((?:https?|wss?)://[^\s\x22'<>?#]+)[?#][^\s\x22'<>]*)re", R"(\1)"},
    {R"re((?i)\b(bearer|basic)\s+[A-Za-z0-9._~+/=-]+)re", R"(\1 <redacted>)"},
    {R"re(eyJ[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]*)re", "<token>"},
    {R"re((?i)\b((?:proxy-)?authorization|(?:set-)?cookie)(\s*:\s*)[^\r\n]*)re", R"(\1\2<redacted>)"},
    {R"re((?i)\b([A-Za-z0-9_.-]*(?:secret|token|passw(?:or)?d|passphrase|credential|authorization|cookie|api[_-]?key)[A-Za-z0-9_.-]*|[A-Za-z0-9_.-]*(?:key|session|signature))(["']?\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s,;&}]+))re",
     R"(\1\2<redacted>)"},
    {R"re([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})re", "<email>"},
    {R"re((?i)(/Users/|/home/|[A-Z]:\\Users\\|[A-Z]:/Users/)[^/\\\s\x22']+)re", R"(\1<user>)"},
    {R"re(\b(?:usr|player|acct|account)_[0-9A-Za-z]{10,}\b)re", "<account>"},
}};

class PlainRules {
 public:
  PlainRules() {
    for (const PlainRule& rule : kPlainRules) compiled_.push_back(std::make_unique<RE2>(rule.pattern));
  }
  bool ok() const {
    return std::ranges::all_of(compiled_, [](const auto& rule) { return rule->ok(); });
  }
  // The text after all rules, and which rules changed it.
  std::string apply(std::string text, std::vector<int>& hits) const {
    for (std::size_t i = 0; i < compiled_.size(); ++i) {
      if (RE2::GlobalReplace(&text, *compiled_[i], kPlainRules[i].rewrite) > 0) ++hits[i];
    }
    return text;
  }

 private:
  std::vector<std::unique_ptr<RE2>> compiled_;
};

// Pieces that start, end, split or glue the things the rules look for, in both cases; lines made of
// them put literals next to decoys, separators, replacements and each other.
constexpr std::array<std::string_view, 78> kPieces{"Bearer",     "BASIC",       "basic ",     " ",
                                                   "  ",         "\t",          "\r",         ":",
                                                   "=",          ": ",          " = ",        "\"",
                                                   "'",          "?",           "#",          "&",
                                                   ",",          ";",           "}",          "{",
                                                   "<",          ">",           "-",          "_",
                                                   ".",          "/",           "\\",         "@",
                                                   "https://",   "HTTP://",     "wss://",     "ws:/",
                                                   ":/",         "example.com", "a.b",        "q=1",
                                                   "x",          "Ab9",         "0123456789", "abcdef",
                                                   "token",      "<token>",     "<redacted>", "Authorization",
                                                   "authoriz",   "proxy-",      "Set-",       "cookie",
                                                   "COOKIE",     "secret",      "passwd",     "PassWord",
                                                   "passphrase", "credential",  "api_key",    "api-key",
                                                   "APIKEY",     "key",         "Key",        "monkey",
                                                   "session",    "signature",   "eyJ",        "eyJabcd",
                                                   "abcd.",      "jane.doe",    "co.uk",      "/Users/",
                                                   "/home/",     "C:\\Users\\", "c:/users/",  "usr_",
                                                   "ACCOUNT_",   "player_",     "acct_",      "abcdefghij12",
                                                   "\xc3\xa9",   "user"};

std::string generated_line(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> count(1, 24);
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  std::string line;
  for (std::size_t n = count(random); n > 0; --n) line += kPieces[piece(random)];
  return line;
}

TEST(RedactionRules, GiveWhatThePlainExpressionsGiveOnGeneratedLines) {
  PlainRules plain;
  ASSERT_TRUE(plain.ok());
  std::mt19937 random(20261216);
  std::vector<int> hits(kPlainRules.size(), 0);
  for (int i = 0; i < 200000; ++i) {
    std::string line = generated_line(random);
    std::string expected = plain.apply(line, hits);
    ASSERT_EQ(apply_rules(line), expected) << "line: " << line;
  }
  // Every rule fired often enough for the comparison to mean something.
  for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_GT(hits[i], 200) << "rule " << i + 1;
}

TEST(RedactionRules, GiveWhatThePlainExpressionsGiveOnLogLikeLines) {
  const std::vector<std::string> lines{
      "2026-12-16T09:01:02.642Z WARN orlume_desktop_daemon::crash crash_report_rejected status=429 "
      "error=Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjMifQ.abc",
      "GET https://updates.example.com/manifest.json?sig=8f9a0b1c&exp=1767225600 returned 503",
      "server said: invalid password for jane.doe@example.com kind=credentials",
      "invalid type: string \"usr_9AbCdEfGhIjK\", expected u64",
      "token=<token> eyJabcd.eyJabcd.x key=\"a b\" session:'c d' cookie : x",
      "mail a@b.io,b@c.io; https://a.b/c?d#e https://x.y/z#w",
      "C:\\Users\\Bob\\x c:/users/al/y /Users/Carol /home/dan/ /home/",
      "acct_0123456789 account_abcdefghijk player_shortname usr_ABCDEFGHIJ_x",
  };
  PlainRules plain;
  std::vector<int> hits(kPlainRules.size(), 0);
  for (const std::string& line : lines) EXPECT_EQ(apply_rules(line), plain.apply(line, hits)) << line;
}

bool is_token_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '/' || c == '_';
}

bool is_lower_hex(std::string_view run) {
  return run.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool names_digest(const std::string& key) {
  for (std::string_view suffix :
       {"build", "digest", "hash", "sha1", "sha256", "sha512", "request_id", "trace_id"}) {
    if (key.ends_with(suffix)) return true;
  }
  return false;
}

// Runs read left to right; a ":" or "=" makes the last finished run the key; judging a run clears it.
std::string plain_long_tokens(std::string_view text) {
  std::string out;
  std::string key;
  std::string last_run;
  for (std::size_t at = 0; at < text.size();) {
    if (!is_token_char(text[at])) {
      if (text[at] == ':' || text[at] == '=') key = last_run;
      out += text[at++];
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && is_token_char(text[end])) ++end;
    const std::string run(text.substr(at, end - at));
    const bool keep = run.size() < 32 || (is_lower_hex(run) && (run.size() == 40 || run.size() == 64 ||
                                                                run.size() == 128 || names_digest(key)));
    out += keep ? run : "<redacted>";
    key.clear();
    last_run = run;
    for (char& c : last_run) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    at = end;
  }
  return out;
}

constexpr std::array<std::string_view, 30> kRunPieces{"0123456789abcdef",
                                                      "0123456789ABCDEF",
                                                      "da39a3ee5e6b4b0d",
                                                      "0123456789",
                                                      "abcdefgh",
                                                      "a",
                                                      "Q",
                                                      "trace_id",
                                                      "Request_ID",
                                                      "sha256",
                                                      "BUILD",
                                                      "digest",
                                                      "hash",
                                                      "id",
                                                      "user",
                                                      ":",
                                                      "=",
                                                      " = ",
                                                      ": ",
                                                      " ",
                                                      "/",
                                                      "-",
                                                      "_",
                                                      "+",
                                                      ".",
                                                      ",",
                                                      "\"",
                                                      "\t",
                                                      "\xc3\xa9",
                                                      "x1"};

TEST(RedactLongTokens, GivesWhatACharacterByCharacterReadingGivesOnGeneratedLines) {
  std::mt19937 random(1216);
  std::uniform_int_distribution<std::size_t> count(1, 30);
  std::uniform_int_distribution<std::size_t> piece(0, kRunPieces.size() - 1);
  int redacted = 0;
  for (int i = 0; i < 100000; ++i) {
    std::string line;
    for (std::size_t n = count(random); n > 0; --n) line += kRunPieces[piece(random)];
    const std::string expected = plain_long_tokens(line);
    redacted += expected != line ? 1 : 0;
    ASSERT_EQ(redact_long_tokens(line), expected) << "line: " << line;
  }
  EXPECT_GT(redacted, 1000);
}

}  // namespace
}  // namespace orlume::diagnostics
