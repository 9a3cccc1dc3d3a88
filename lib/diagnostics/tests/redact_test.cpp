#include "orlume/diagnostics/redact.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orlume::diagnostics {
namespace {

struct RedactCase {
  const char* reason;
  std::string line;
  std::string expected;
  std::optional<std::string> home = std::nullopt;
};

const std::string kHex32 = "0123456789abcdef0123456789abcdef";
const std::string kHex40 = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
const std::string kHex64 = kHex32 + kHex32;

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class RedactTest : public testing::TestWithParam<RedactCase> {};

TEST_P(RedactTest, RedactsTheLineAsExpected) {
  const RedactCase& c = GetParam();
  EXPECT_EQ(redact(c.line, c.home), c.expected) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(
    EveryRule, RedactTest,
    testing::Values(
        RedactCase{"plain text is untouched", "update_check_failed status=503",
                   "update_check_failed status=503"},
        // Home directory.
        RedactCase{"the home directory becomes ~", "open /Users/someone/Library/x.log",
                   "open ~/Library/x.log", "/Users/someone"},
        RedactCase{"the slashed form of a Windows home is hidden too", "read C:/Users/Bob/file",
                   "read ~/file", "C:\\Users\\Bob"},
        RedactCase{"a one-byte home is not replaced", "a/b", "a/b", "/"},
        RedactCase{"without a home the user name still goes", "open /home/alice/games",
                   "open /home/<user>/games"},
        // 1: query and fragment of web addresses.
        RedactCase{"an https query and fragment are removed",
                   "GET https://api.example.com/v1/games?page=2&x=3#top done",
                   "GET https://api.example.com/v1/games done"},
        RedactCase{"a wss query is removed", "connect wss://rt.example.com/socket?ticket=9 ok",
                   "connect wss://rt.example.com/socket ok"},
        RedactCase{"an address without a query stays", "GET http://example.com/a",
                   "GET http://example.com/a"},
        // 2: authorization scheme credentials.
        RedactCase{"a bearer credential goes", "using Bearer abc.def-ghi now", "using Bearer <redacted> now"},
        RedactCase{"the scheme word is case-insensitive", "basic dXNlcjpwYXNz", "basic <redacted>"},
        // 3: signed web tokens.
        RedactCase{"a signed web token goes", "jwt eyJhbGciOi.eyJzdWIiOi.c2lnbmF0dXJl end",
                   "jwt <token> end"},
        // 4: credential headers.
        RedactCase{"a bearer header ends redacted whole", "Authorization: Bearer abc123",
                   "Authorization: <redacted>"},
        RedactCase{"a cookie header is redacted to the end", "Set-Cookie: sid=1; Path=/",
                   "Set-Cookie: <redacted>"},
        RedactCase{"a proxy header keeps its spacing", "proxy-authorization : x y",
                   "proxy-authorization : <redacted>"},
        // 5: values after secret-looking keys.
        RedactCase{"a password value goes", "password=hunter2 next", "password=<redacted> next"},
        RedactCase{"an api key after a colon goes", "api_key: abc123", "api_key: <redacted>"},
        RedactCase{"a double-quoted value goes whole", "client_secret=\"two words\" x",
                   "client_secret=<redacted> x"},
        RedactCase{"a single-quoted value goes whole", "refresh_token='a b';", "refresh_token=<redacted>;"},
        RedactCase{"a JSON member value goes", "{\"session\":\"abc\"}", "{\"session\":<redacted>}"},
        RedactCase{"a value ends at a separator", "signature=abc&x=1", "signature=<redacted>&x=1"},
        // 6: e-mail addresses.
        RedactCase{"an e-mail address goes", "contact jane.doe+x@example.co.uk now", "contact <email> now"},
        // 7: user folders.
        RedactCase{"a Windows user folder loses its user name", "C:\\Users\\Bob\\AppData",
                   "C:\\Users\\<user>\\AppData"},
        RedactCase{"a macOS user folder loses its user name", "/Users/carol/Library",
                   "/Users/<user>/Library"},
        // 8: account identifiers.
        RedactCase{"an account identifier goes", "owner usr_ABCDEFGHIJ1 x", "owner <account> x"},
        RedactCase{"a short account-like word stays", "player_12345", "player_12345"},
        // Matches found after the first literal a rule looks for, or beginning before it.
        RedactCase{"a key name found after a decoy word", "monkey business; my.secret-key=abc",
                   "monkey business; my.secret-key=<redacted>"},
        RedactCase{"every key of the line goes", "key: 1 then api-key=2",
                   "key: <redacted> then api-key=<redacted>"},
        RedactCase{"every address of the line goes", "mail a@b.io, then x.y+z@ex.co.uk",
                   "mail <email>, then <email>"},
        RedactCase{"a header name may begin before its word", "Set-Cookie: a=b", "Set-Cookie: <redacted>"},
        RedactCase{"a scheme glued to a word still counts", "xhttps://a.b/c?d=1", "xhttps://a.b/c"},
        RedactCase{"user folders of both kinds on one line", "to /Users/bob and C:\\Users\\Al\\x",
                   "to /Users/<user> and C:\\Users\\<user>\\x"},
        // Long tokens.
        RedactCase{"64 lowercase hex digits stay after any key", "user=" + kHex64, "user=" + kHex64},
        RedactCase{"64 uppercase hex digits go", "user=" + upper(kHex64), "user=<redacted>"},
        RedactCase{"33 lowercase hex digits after id= go", "id=" + kHex32 + "a", "id=<redacted>"},
        RedactCase{"32 hex digits after request_id= stay", "request_id=" + kHex32, "request_id=" + kHex32},
        RedactCase{"32 hex digits after trace_id= stay", "trace_id=" + kHex32, "trace_id=" + kHex32},
        RedactCase{"32 hex digits after user= go", "user=" + kHex32, "user=<redacted>"},
        RedactCase{"a commit hash stays anywhere", "at " + kHex40 + " ok", "at " + kHex40 + " ok"},
        RedactCase{"a long path without dots goes whole", "dir /opt/orlume/games/installs/folder/x end",
                   "dir <redacted> end"},
        RedactCase{"a key reaches across spaces to its separator", "build : " + kHex32, "build : " + kHex32},
        RedactCase{"a key governs only the run after it", "digest=ab " + kHex32, "digest=ab <redacted>"},
        RedactCase{"a run of 31 characters stays", "x=" + std::string(31, 'Q'),
                   "x=" + std::string(31, 'Q')}));

TEST(RedactLength, ALongLineIsCutAt2048BytesWithAnEllipsis) {
  std::string words;
  while (words.size() < 3000) words += "ab ";
  std::string redacted = redact(words, std::nullopt);
  EXPECT_EQ(redacted, words.substr(0, kMaxLineBytes) + "\u2026");
}

TEST(RedactLength, ACutNeverSplitsACharacter) {
  std::string euros;
  for (int i = 0; i < 1000; ++i) euros += "\u20ac";  // three bytes each
  std::string redacted = redact(euros, std::nullopt);
  EXPECT_EQ(redacted, euros.substr(0, 2046) + "\u2026");
}

TEST(RedactLength, ALineOfExactly2048BytesStaysWhole) {
  std::string line(kMaxLineBytes, ' ');
  EXPECT_EQ(redact(line, std::nullopt), line);
}

}  // namespace
}  // namespace orlume::diagnostics
