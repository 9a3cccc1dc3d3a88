/*
 * Checks the patterns that decide which windows and which page addresses a rule covers. Label
 * patterns are matched as plain text with stars, while URL patterns are parsed first and then
 * compared with a parsed address by scheme, host, port and path. The last test applies the web
 * game address rule to addresses under the product's own domain. Each test walks a table of cases
 * and prints the failing one.
 */
#include "orlume/context/patterns.hpp"

#include <gtest/gtest.h>

#include "orlume/context/capabilities.hpp"
#include "orlume/context/product.hpp"

namespace orlume::context {
namespace {

// A star may take nothing, and the pattern must cover the whole label. For "a*b*c" and "axxbyyc"
// the stars take "xx" and "yy"; "axxbyy" fails because nothing is left for the "c".
TEST(LabelPatterns, StarMatchesAnyRunAndEveryOtherCharacterItself) {
  struct Case {
    const char* pattern;
    const char* label;
    bool matches;
  } cases[] = {
      {"main", "main", true},
      {"main", "main2", false},           // no implicit star
      {"main", "Main", false},            // case-sensitive
      {"purchase-*", "purchase-", true},  // the star matches nothing
      {"purchase-*", "purchase-17", true},
      {"purchase-*", "purchase", false},
      {"web-game-*", "web-game-3", true},
      {"web-game-*", "sparks-checkout", false},
      {"*", "", true},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
      {"*-*", "web-game-3", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(label_matches(c.pattern, c.label), c.matches) << c.pattern << " " << c.label;
}

// The leading "*." needs at least one label in front of the domain, and the dot belongs to the
// match: "evilplay.example" ends in the right text but has no dot before "play". A single trailing
// dot on the host is ignored.
TEST(UrlPatterns, MatchSubDomainsSchemeAndPathOnly) {
  auto g = UrlPattern::parse("https://*.play.example/g/*");
  ASSERT_TRUE(g.has_value());
  struct Case {
    const char* url;
    bool matches;
    const char* why;
  } cases[] = {
      {"https://jam.play.example/g/42/index.html", true, "a sub-domain and a /g/ path"},
      {"https://a.b.play.example/g/", true, "several labels in front"},
      {"https://jam.play.example/g/x?level=2#top", true, "query and fragment do not count"},
      {"https://JAM.play.example/g/x", true, "hosts are compared lower-cased"},
      {"https://play.example/g/x", false, "the domain itself"},
      {"https://play.example./g/x", false, "the domain itself, fully qualified"},
      {"https://jam.play.example./g/x", true, "a sub-domain, fully qualified: the same host"},
      {"https://evilplay.example/g/x", false, "a host that only ends in the domain's text"},
      {"https://jam.play.example.evil/g/x", false, "the domain inside a longer host"},
      {"http://jam.play.example/g/x", false, "another scheme"},
      {"https://jam.play.example:8443/g/x", false, "a port"},
      {"https://user@jam.play.example/g/x", false, "credentials"},
      {"https://jam.play.example/gt/x", false, "another path"},
      {"https://jam.play.example/G/x", false, "paths are case-sensitive"},
      {"https://jam.play.example/x/g/", false, "the path must begin with /g/"},
  };
  for (const auto& c : cases) {
    auto page = url::Url::parse(c.url);
    // An address that did not parse would be no proof of a refusal by the pattern, so parsing is
    // required even for the cases that must not match.
    ASSERT_TRUE(page.has_value()) << c.url;
    EXPECT_EQ(g->matches(*page), c.matches) << c.url << ": " << c.why;
  }
}

// An address without a port means 443 for https, so it does not match a pattern naming 47443. A
// host without a star admits no sub-domain.
TEST(UrlPatterns, AnExplicitPortIsTheOnlyPortMatched) {
  auto g = UrlPattern::parse("https://localhost:47443/g/*");
  ASSERT_TRUE(g.has_value());
  struct Case {
    const char* url;
    bool matches;
  } cases[] = {
      {"https://localhost:47443/g/game-1/", true},    {"https://localhost/g/game-1/", false},
      {"https://localhost.:47443/g/game-1/", true},   {"https://localhost:47444/g/game-1/", false},
      {"https://a.localhost:47443/g/game-1/", false}, {"https://localhost:47443/auth/", false},
  };
  for (const auto& c : cases) {
    auto page = url::Url::parse(c.url);
    ASSERT_TRUE(page.has_value()) << c.url;
    EXPECT_EQ(g->matches(*page), c.matches) << c.url;
  }
}

// Malformed patterns are refused when parsed, rather than becoming patterns that match nothing or
// too much. The port cases mark the range: 0 and 65536 lie just outside 1 to 65535.
TEST(UrlPatterns, RefuseMalformedPatterns) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"play.example/g/*", "no scheme"},
      {"https://*.play.example", "no path"},
      {"https:///g/*", "no host"},
      {"https://*./g/*", "nothing behind the star"},
      {"https://Play.Example/g/*", "an upper-case host"},
      {"https://*.play.example/g/*?x", "a query"},
      {"https://localhost:/g/*", "an empty port"},
      {"https://localhost:0/g/*", "port zero"},
      {"https://localhost:65536/g/*", "a port too large"},
      {"https://localhost:44x/g/*", "a port with a letter"},
  };
  for (const auto& c : cases) EXPECT_FALSE(UrlPattern::parse(c.text).has_value()) << c.text << ": " << c.why;
  // An empty label pattern is refused although "*" may match an empty label; a line break inside a
  // pattern is refused as well.
  EXPECT_FALSE(parse_label_pattern("").has_value());
  EXPECT_FALSE(parse_label_pattern("ma\nin").has_value());
}

}  // namespace
}  // namespace orlume::context

namespace orlume::context {
namespace {

// A launch address from the daemon opens a window only where a web game's page may run.
TEST(WebGameAddress, IsOneTheWebGameWindowsPatternsAdmit) {
  // The addresses below spell the domain out, so the assertion ahead of the loop ties them to the
  // constant. If the product's domain changes, the test stops there instead of failing case by
  // case.
  const std::string domain(product::kWebGameDomain);
  struct Case {
    std::string address;
    bool opens;
    std::string_view why;
  } cases[] = {
      {"https://copper.play.orlume.games/g/game_003/", true, "a game's page"},
      {"https://copper.staging.play.orlume.games/gt/x", true, "a staging test page"},
      {"https://copper.play.orlume.games./g/game_003/", true, "the same host, fully qualified"},
      {"https://orlume.games/g/game_003/", false, "the website, where the security check lives"},
      {"https://evil.example/g/game_003/", false, "any other site"},
      {"http://copper.play.orlume.games/g/game_003/", false, "plain http"},
      {"https://copper.play.orlume.games/account/", false, "outside the game paths"},
      {"https://user@copper.play.orlume.games/g/x", false, "credentials"},
      {"file:///etc/passwd", false, "a file"},
  };
  ASSERT_EQ(domain, "play.orlume.games");
  for (const auto& c : cases) {
    auto address = url::Url::parse(c.address);
    // Even the file address parses, so its refusal comes from is_web_game_address and not from the
    // URL parser.
    ASSERT_TRUE(address.has_value()) << c.address;
    // The game paths are /g/ and /gt/, and the host needs a label before the domain, as "copper"
    // is; "copper.staging" shows that several are admitted.
    EXPECT_EQ(is_web_game_address(*address), c.opens) << c.address << ": " << c.why;
  }
}

}  // namespace
}  // namespace orlume::context
