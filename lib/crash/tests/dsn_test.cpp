/*
 * Checks how a DSN string is split into key, optional secret, host, port, path and project number,
 * and what is built from them: the envelope URL, the normal text form and the authentication
 * header. Parsing either gives a usable Dsn or nothing, so the tests look at the parse result
 * before using it.
 */
#include "orlume/crash/dsn.hpp"

#include <gtest/gtest.h>

namespace orlume::crash {
namespace {

// Has the 32 hexadecimal digits that parse() asks for; a shorter key such as "abc" is refused
// below.
constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";

TEST(Dsn, GivesTheEnvelopeAddressAndItsTextForm) {
  const std::string key(kKey);
  struct Case {
    std::string dsn;
    std::string url;
    std::string text;  // the default port is left out
  };
  // Port 443 disappears for https and 80 for http, while 8443 and 38001 stay. The last path
  // segment is the project and what precedes it stays in front of "/api/", so "/base/path/7" gives
  // "/base/path/api/7/envelope/". A secret shows up in the text form but not in the URL.
  const Case cases[] = {
      {"https://" + key + "@o1.ingest.example/42", "https://o1.ingest.example/api/42/envelope/",
       "https://" + key + "@o1.ingest.example/42"},
      {"https://" + key + "@o1.ingest.example:443/42", "https://o1.ingest.example/api/42/envelope/",
       "https://" + key + "@o1.ingest.example/42"},
      {"https://" + key + "@o1.ingest.example:8443/42", "https://o1.ingest.example:8443/api/42/envelope/",
       "https://" + key + "@o1.ingest.example:8443/42"},
      {"http://" + key + "@127.0.0.1:38001/7", "http://127.0.0.1:38001/api/7/envelope/",
       "http://" + key + "@127.0.0.1:38001/7"},
      {"http://" + key + "@127.0.0.1:80/7", "http://127.0.0.1/api/7/envelope/",
       "http://" + key + "@127.0.0.1/7"},
      {"https://" + key + ":s3@ex.example/base/path/7", "https://ex.example/base/path/api/7/envelope/",
       "https://" + key + ":s3@ex.example/base/path/7"},
  };
  for (const Case& c : cases) {
    auto dsn = Dsn::parse(c.dsn);
    ASSERT_TRUE(dsn) << c.dsn;
    EXPECT_EQ(dsn->envelope_url(), c.url) << c.dsn;
    EXPECT_EQ(dsn->text(), c.text) << c.dsn;
  }
}

TEST(Dsn, RefusesAddressesWithoutKeyHostOrProject) {
  // From the ftp row on, each address differs from an accepted one in a single part, so a wrong
  // acceptance points at the check for that part.
  const std::pair<std::string, const char*> cases[] = {
      {"", "empty"},
      {"not a url", "not a URL"},
      {"ftp://" + std::string(kKey) + "@h.example/1", "another scheme"},
      {"https://h.example/1", "no key"},
      {"https://abc@h.example/1", "a key that is not 32 hexadecimal digits"},
      {"https://" + std::string(kKey) + "@h.example/", "no project"},
      {"https://" + std::string(kKey) + "@h.example/x1", "a project that is not a number"},
      {"https://" + std::string(kKey) + "@h.example/1?x=1", "a query"},
  };
  for (const auto& [text, why] : cases) EXPECT_FALSE(Dsn::parse(text)) << why;
}

TEST(Dsn, AuthHeaderNamesKeyVersionTimeClientAndASecretOnlyWhenPresent) {
  auto plain = Dsn::parse("https://" + std::string(kKey) + "@h.example/1");
  ASSERT_TRUE(plain);
  // The time is written with six decimals. The fraction .25 has an exact binary form, so the
  // expected text holds no rounding noise.
  EXPECT_EQ(
      plain->auth_header(1700000000.25, "orlume-games-desktop/0.1.0"),
      "Sentry sentry_key=" + std::string(kKey) +
          ", sentry_version=7, sentry_timestamp=1700000000.250000, sentry_client=orlume-games-desktop/0.1.0");
  auto with_secret = Dsn::parse("https://" + std::string(kKey) + ":s3@h.example/1");
  ASSERT_TRUE(with_secret);
  // The secret comes after the client, so a header without one ends with the client name.
  EXPECT_TRUE(with_secret->auth_header(1, "c").ends_with(", sentry_client=c, sentry_secret=s3"));
}

}  // namespace
}  // namespace orlume::crash
